// Our own code lays out and draws every text, so cairo never needs its default font: its toy and
// user font faces and the built-in outline font behind them are not built.

#include <stdlib.h>

#include "cairoint.h"

cairo_font_face_t* cairo_toy_font_face_create(const char* family, cairo_font_slant_t slant,
                                              cairo_font_weight_t weight) {
  abort();
}
slim_hidden_def(cairo_toy_font_face_create);

void _cairo_toy_font_face_reset_static_data(void) {}

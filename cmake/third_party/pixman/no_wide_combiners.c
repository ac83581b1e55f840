// pixman combines in floating point only for images of more than 8 bits a channel, for dithering
// and for the operators that divide (saturate, the disjoint and conjoint ones and some blend
// modes). This program has none of them: its images are 8-bit ARGB and alpha masks, cairo dithers
// nothing here, and it draws with cairo's default operator and those cairo picks itself. So the
// floating-point combiners are not built; a request for one stops the program.

#include <config.h>

#include <stdlib.h>

#include "pixman-private.h"

static void refuse(pixman_implementation_t* imp, pixman_op_t op, float* dest, const float* src,
                   const float* mask, int n_pixels) {
  abort();
}

void _pixman_setup_combiner_functions_float(pixman_implementation_t* imp) {
  for (int op = 0; op < PIXMAN_N_OPERATORS; ++op) {
    imp->combine_float[op] = refuse;
    imp->combine_float_ca[op] = refuse;
  }
}

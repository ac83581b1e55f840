// Nothing in this program records drawing or draws onto a surface without bounds, so cairo's
// recording surface, and the analysis and wrapper surfaces that only it uses, are not built.

#include <stdlib.h>

#include "cairo-recording-surface-private.h"

cairo_surface_t* cairo_recording_surface_create(cairo_content_t content,
                                                const cairo_rectangle_t* extents) {
  abort();
}
slim_hidden_def(cairo_recording_surface_create);

cairo_status_t _cairo_recording_surface_replay_with_clip(cairo_surface_t* surface,
                                                         const cairo_matrix_t* surface_transform,
                                                         cairo_surface_t* target,
                                                         const cairo_clip_t* target_clip) {
  abort();
}

cairo_status_t _cairo_recording_surface_get_ink_bbox(cairo_recording_surface_t* surface,
                                                     cairo_box_t* bbox,
                                                     const cairo_matrix_t* transform) {
  abort();
}

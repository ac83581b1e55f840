// Nothing in this program makes a mesh pattern, so cairo's rasterizer for them is not built.

#include <stdlib.h>

struct _cairo_mesh_pattern;

void _cairo_mesh_pattern_rasterize(const struct _cairo_mesh_pattern* mesh, void* data, int width,
                                   int height, int stride, double x_offset, double y_offset) {
  abort();
}

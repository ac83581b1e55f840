// Nothing in this program gives a pixman image functions of its own for reading and writing its
// pixels, so the copies of the pixel access and edge drawing code that call such functions are not
// built.

#include <stdlib.h>

struct bits_image;
union pixman_image;
struct pixman_edge;

void _pixman_bits_image_setup_accessors_accessors(struct bits_image* image) { abort(); }

void pixman_rasterize_edges_accessors(union pixman_image* image, struct pixman_edge* left,
                                      struct pixman_edge* right, int top, int bottom) {
  abort();
}

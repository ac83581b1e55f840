// Nothing in this program gives a pixman image functions of its own for reading and writing its
// pixels, so the copy of the pixel access code that calls such functions is not built.

#include <stdlib.h>

struct bits_image;

void _pixman_bits_image_setup_accessors_accessors(struct bits_image* image) { abort(); }

// The parts of cairo that are built. Text is drawn by our own code, so cairo has no FreeType font
// back end; its own fallback font stays, unused too, since the context's interface refers to it.
#ifndef CAIRO_FEATURES_H
#define CAIRO_FEATURES_H

#define CAIRO_HAS_IMAGE_SURFACE 1
#define CAIRO_HAS_USER_FONT 1
#define CAIRO_WIN32_STATIC_BUILD 1

#endif

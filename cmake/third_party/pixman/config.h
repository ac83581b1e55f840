// What pixman's configure script would find on one x86-64 thread.
#pragma once

#define HAVE_BUILTIN_CLZ 1
#define PACKAGE "pixman"
#define PIXMAN_NO_TLS 1
#define SIZEOF_LONG __SIZEOF_LONG__
#define USE_SSE2 1

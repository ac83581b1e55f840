// The libraries refer to files and an environment, and firmware has neither: these only fail.

#include <cerrno>
#include <cstdio>
#include <cstdlib>

extern "C" {

int* _errno() {
  static int error;
  return &error;
}

char* getenv(const char*) { return nullptr; }

FILE* __acrt_iob_func(unsigned) { return nullptr; }

FILE* fopen(const char*, const char*) {
  errno = ENOENT;
  return nullptr;
}

int fclose(FILE*) { return EOF; }
int fflush(FILE*) { return EOF; }
size_t fread(void*, size_t, size_t, FILE*) { return 0; }
size_t fwrite(const void*, size_t, size_t, FILE*) { return 0; }
int fseek(FILE*, long, int) { return -1; }
long ftell(FILE*) { return -1; }
int __mingw_vfprintf(FILE*, const char*, va_list) { return -1; }

/// Only the parts of cairo that read documents parse numbers; this keeps locales out of the image.
double __mingw_strtod(const char* text, char** end) {
  if (end) *end = const_cast<char*>(text);
  return 0;
}

}  // extern "C"

// What cairo needs of the C library's number handling.

#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" {

/// Plain digits with an optional minus sign: no blanks, and no prefix that chooses the base.
long strtol(const char* text, char** end, int base) {
  long value = 0;
  const char* rest = std::from_chars(text, text + strlen(text), value, base ? base : 10).ptr;
  if (end) *end = const_cast<char*>(rest);
  return value;
}

/// The generator that the C standard gives as its example.
int rand() {
  static uint32_t state = 1;
  state = state * 1103515245 + 12345;
  return static_cast<int>(state >> 16) & RAND_MAX;
}

lconv* localeconv() {
  static char point[] = ".";
  static lconv c_locale{.decimal_point = point};
  return &c_locale;
}

}  // extern "C"

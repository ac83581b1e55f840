// The str* functions that the libraries use.

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" {

size_t strlen(const char* text) {
  size_t length = 0;
  while (text[length]) ++length;
  return length;
}

int strncmp(const char* a, const char* b, size_t limit) {
  for (size_t at = 0; at < limit; ++at) {
    if (a[at] != b[at]) return static_cast<uint8_t>(a[at]) - static_cast<uint8_t>(b[at]);
    if (!a[at]) break;
  }
  return 0;
}

int strcmp(const char* a, const char* b) { return strncmp(a, b, SIZE_MAX); }

char* strcpy(char* to, const char* from) {
  return static_cast<char*>(memcpy(to, from, strlen(from) + 1));
}

// Compiled for size, the libraries' copies to the end of a text become calls of this.
char* strcat(char* to, const char* from) { return strcpy(to + strlen(to), from); }

char* strncpy(char* to, const char* from, size_t size) {
  for (size_t at = 0; at < size; ++at) to[at] = *from ? *from++ : '\0';
  return to;
}

char* strdup(const char* text) {
  auto* copy = static_cast<char*>(malloc(strlen(text) + 1));
  return copy ? strcpy(copy, text) : nullptr;
}

char* strchr(const char* text, int character) {
  return static_cast<char*>(memchr(text, character, strlen(text) + 1));
}

char* strstr(const char* text, const char* part) {
  const size_t length = strlen(part);
  do {
    if (strncmp(text, part, length) == 0) return const_cast<char*>(text);
  } while (*text++);
  return nullptr;
}

}  // extern "C"

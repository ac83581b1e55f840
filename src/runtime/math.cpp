// The mathematical functions that the cross compiler's own library leaves to the system's.

#include <cmath>
#include <cstdlib>

extern "C" {

double acos(double x) { return atan2(sqrt((1 - x) * (1 + x)), x); }

double tan(double x) { return sin(x) / cos(x); }

double _hypot(double x, double y) {
  // The 80-bit format has the range for the square of any double.
  const long double wide_x = x;
  const long double wide_y = y;
  return static_cast<double>(sqrtl(wide_x * wide_x + wide_y * wide_y));
}

double frexp(double x, int* exponent) { return static_cast<double>(frexpl(x, exponent)); }

void __mingw_raise_matherr(int, const char*, double, double, double) {}

}  // extern "C"

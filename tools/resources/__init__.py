"""Build-time generators of strings, fonts and pictures; cmake/resources.cmake runs them."""

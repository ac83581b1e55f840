// libmd includes this header. A little-endian machine needs nothing in it.
#pragma once

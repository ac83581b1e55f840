#include "platform/build_settings.h"

// The build also links a later version, to have something to update to.
#ifndef VERSION_MINOR
#define VERSION_MINOR "04"
#define BUILD_DATE "07/29/2019"
#endif

namespace platform {

constexpr BuildSettings kBuildSettings = {
    .board_name = "CREST X310M-K",
    .update_model = "CREST-X310M-K",
    .version_major = "18",
    .version_minor = VERSION_MINOR,
    .build_date = BUILD_DATE,

    .private_update_host = "private.update.example.com",
    .public_update_host = "update.example.com",
    .FallbackDnsServer = {9, 9, 9, 9},

    .FlashLockPassword = u"FlashLocked",

    .password_iterations = 20'000,

    .factory_key_digests = {{
        // The reference board's test certificate, PkKek-1-snakeoil.
        {0x28, 0x2E, 0x81, 0x30, 0xB7, 0x07, 0x0F, 0x10, 0x7A, 0xAE, 0xCC,
         0x25, 0xD3, 0x99, 0x2C, 0xA4, 0x44, 0x02, 0x70, 0x86, 0x0B, 0x09,
         0x08, 0x87, 0x92, 0xA5, 0x07, 0x5F, 0xAB, 0x0D, 0x13, 0xF8},
        // The reference board has no second one.
        {},
    }},
};

}  // namespace platform

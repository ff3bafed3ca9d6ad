#include "installer_gui_main/installer_payload.h"

#include "installer_payload_info.h"

extern "C" const uint8_t installer_payload_bytes[];
extern "C" const uint8_t installer_payload_bytes_end[];

PayloadBytes installer_payload() {
    static const uint8_t sha256[32] = INSTALLER_PAYLOAD_SHA256;
    // The length checked at run time is the one fixed at build time.
    return PayloadBytes{installer_payload_bytes, INSTALLER_PAYLOAD_SIZE, sha256};
}

#include "installer_gui_main/auth_common.h"

#include <unistd.h>

#include "installer_gui_main/installer_flags.h"

PtyDialogueOptions& auth_dialogue_options() {
    static PtyDialogueOptions options = [] {
        PtyDialogueOptions o;
        o.abort_flag = &G_abort_requested;
        return o;
    }();
    return options;
}

const char installer_payload_member[] = "Dunmere.so";

std::vector<std::string> extraction_tar_arguments(const char* archive, const char* folder) {
    return {"--no-same-owner", "--no-same-permissions", "-xzf", archive, "-C", folder, installer_payload_member};
}

bool auth_abortable_wait(int steps) {
    for (int i = 0; i < steps; ++i) {
        if (G_abort_requested.load()) return true;
        usleep(1000);
    }
    return G_abort_requested.load() != 0;
}

// What the folder chooser's answer records for the copy step.
#include <errno.h>
#include <string.h>

#include <cstdlib>

#include "installer_gui_main/installer_state.h"

namespace {

// The identity root later checks the folder against. The chooser walked into
// the folder and stays there, so "." is the very folder the user saw; the
// path is only its name, which someone owning a folder above can point
// elsewhere at any moment. A path that no longer names that folder is refused.
FolderIdentity identity_of_choice(const char* path) {
    const char* t = G_installer_title;
    FolderIdentity open = folder_identity(".");
    if (!open.known) {
        installer_log("** ERROR ** %s: the chosen folder cannot be examined: %s\n", t, strerror(errno));
        return FolderIdentity();
    }
    FolderIdentity named = folder_identity(path);
    if (!named.known) {
        installer_log("** ERROR ** %s: the chosen folder's path cannot be followed: %s\n", t, strerror(errno));
        return FolderIdentity();
    }
    if (named.device != open.device || named.inode != open.inode) {
        installer_log("** ERROR ** %s: the chosen folder's path was pointed elsewhere while it was chosen; nothing "
                      "will be copied\n",
                      t);
        return FolderIdentity();
    }
    return open;
}

} // namespace

void dir_ok_callback(char* path, void*) {
    // A missing path leaves G_install_dir null: the flow then installs nowhere.
    free(G_install_dir);
    G_install_dir = path ? strdup(path) : nullptr;
    G_install_dir_identity = FolderIdentity();
    if (G_install_dir) {
        installer_log("** INFO ** %s: Installing to - %s\n", G_installer_title, G_install_dir);
        G_install_dir_identity = identity_of_choice(G_install_dir);
    }
    G_dir_chosen = 1;
}

void dir_cancel_callback(char*, void*) {
    G_user_cancelled = 1;
}

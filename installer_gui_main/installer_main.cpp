// zelk-installer: installs the Linux VST2 plug-in into a folder the user
// chooses, with root rights obtained through sudo or su.
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "installer_gui_main/installer_state.h"
#include "installer_gui_main/su_auth.h"
#include "installer_gui_main/sudo_auth.h"

namespace {

// The handlers' lines, made before any signal can arrive; handlers only write them.
char sigint_line[1200];
char sigterm_line[1200];
// Actions in force before install_handlers, put back by restore_handlers on both exit paths.
struct sigaction previous_sigint, previous_sigterm;

// Uses write() rather than stdio because it runs inside signal handlers. It loops over partial
// writes and gives up on an error or a zero-byte write.
void write_line(const char* text) {
    size_t n = strlen(text);
    while (n > 0) {
        ssize_t w = write(STDOUT_FILENO, text, n);
        if (w <= 0) return;
        text += w;
        n -= (size_t)w;
    }
}

void sigint_handler(int) {
    write_line(sigint_line);
    G_abort_requested = 1;
}

void sigterm_handler(int) {
    write_line(sigterm_line);
    G_abort_requested = 1;
}

// sa_flags stays 0, so SA_RESTART is not set and a blocking call interrupted by either signal
// returns with EINTR.
void install_handlers() {
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = sigterm_handler;
    sigaction(SIGTERM, &sa, &previous_sigterm);
    sa.sa_handler = sigint_handler;
    sigaction(SIGINT, &sa, &previous_sigint);
}

void restore_handlers() {
    sigaction(SIGTERM, &previous_sigterm, nullptr);
    sigaction(SIGINT, &previous_sigint, nullptr);
}

} // namespace

int main() {
    // Nothing of this process (the password included) goes into a core file
    // or can be read by a debugger of the same user.
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);

    const installer_constants_table& c = installer_constants;
    // The title is built first because the signal lines embed it.
    snprintf(G_installer_title, sizeof G_installer_title, "%s %s Installer", c.product, c.version);
    snprintf(G_installer_header, sizeof G_installer_header, "- %s %s Installer -", c.product, c.version);
    snprintf(sigint_line, sizeof sigint_line, "** INFO ** %s: Caught SIGINT\n", G_installer_title);
    snprintf(sigterm_line, sizeof sigterm_line, "** INFO ** %s: Caught SIGTERM\n", G_installer_title);
    installer_log("\n%s\n\n", G_installer_header);

    // Refuses to run as root; rights are asked for only through sudo or su.
    if (getuid() == 0) {
        installer_log("You appear to be running the installer as root.\n");
        installer_log("Restart the installer as a normal user and you\n");
        installer_log("will be prompted for your password when required.\n");
        installer_log("\n");
        exit(-1);
    }

    // sudo is preferred; with neither available, init_installer_gui later shows the error text.
    if (sudo_find_binary())
        G_auth_method = auth_sudo;
    else if (su_find_binary())
        G_auth_method = auth_su;
    else
        G_auth_method = auth_none;

    install_handlers();

    if (!G_installer_engine) {
        G_installer_engine = new KVX_engine();
        G_installer_font_engine = new KVX_font_engine(G_installer_engine);
    }

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_JOINABLE);
    // Joinable, so main can wait for the GUI thread before freeing what its callbacks use.
    int created = pthread_create(&G_installer_gui_thread, &attr, installer_ui_thread, nullptr);
    pthread_attr_destroy(&attr);
    if (created != 0) {
        installer_log("** ERROR ** %s: Unable to create GUI thread :(\n", G_installer_title);
        G_installer_engine->close_display_connection();
        delete G_installer_font_engine;
        delete G_installer_engine;
        G_installer_lock.release();
        restore_handlers();
        exit(-1);
    }

    run_installer();

    // The engine is stopped and the GUI thread joined before any GUI object is freed, since the
    // callbacks on that thread touch those objects.
    G_installer_engine->stop_engine();
    pthread_join(G_installer_gui_thread, nullptr);
    free_installer_gui_objects();
    free_splash_gui_objects();
    G_installer_engine->close_display_connection();
    delete G_installer_font_engine;
    delete G_installer_engine;
    G_installer_font_engine = nullptr;
    G_installer_engine = nullptr;

    free(G_install_dir);
    G_install_dir = nullptr;
    G_install_dir_identity = FolderIdentity();
    G_payload_file.remove(); // whatever way the flow ended
    // The lock is released only when G_lock_is_foreign is clear.
    if (!G_lock_is_foreign) G_installer_lock.release();

    restore_handlers();
    installer_log("\n** INFO ** %s: Exiting\n\n", G_installer_title);
    exit(0);
}

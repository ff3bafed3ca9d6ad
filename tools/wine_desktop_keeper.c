/* Keeps a Wine prefix's desktop up for the life of the test bench.
 *
 * Wine closes a desktop about a second after the last program that used it
 * has ended, and the next program that wants a window starts the desktop
 * process anew: under load its first window then waits up to half a second,
 * and a start may overlap a desktop still closing. With this program holding
 * the desktop, it is made once and never closes until the bench stops the
 * prefix's server.
 *
 * It makes one hidden window (so the desktop exists and this thread uses
 * it), prints "ready" and waits for messages until its server ends it. */
#include <stdio.h>
#include <windows.h>

int main(void) {
    WNDCLASSA wc = {0};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "DunmereWineDesktopKeeper";
    if (!RegisterClassA(&wc)) {
        fprintf(stderr, "wine_desktop_keeper: RegisterClassA failed (error %lu)\n", GetLastError());
        return 1;
    }
    HWND window = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, wc.hInstance, NULL);
    if (!window) {
        fprintf(stderr, "wine_desktop_keeper: CreateWindowExA failed (error %lu)\n", GetLastError());
        return 1;
    }
    printf("ready\n");
    fflush(stdout);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}

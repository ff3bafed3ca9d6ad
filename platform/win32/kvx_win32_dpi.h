#pragma once
// The UI scale factor of the Win32 engine: in a DPI-aware host process the
// screen's DPI over 96, at most 2; in one that is not (Windows scales its
// windows itself), and at 96 dpi or less, 1.
//
// Whether the process is DPI-aware is asked through a seam that tests can
// replace: Wine 8 treats every process as DPI-aware.

// True when the host process is DPI-aware.
typedef bool (*kvx_win32_dpi_awareness)();

// user32's IsProcessDPIAware; true where user32 has none (Windows before Vista
// scales nothing).
bool kvx_win32_process_dpi_aware();

// Replaces the question (null restores user32's); returns the one before.
kvx_win32_dpi_awareness kvx_win32_set_dpi_awareness(kvx_win32_dpi_awareness query);

// The larger of the screen's horizontal and vertical DPI.
int kvx_win32_screen_dpi();

// The factor for a screen of `dpi` in a process that is DPI-aware or not.
float kvx_win32_scale_factor(int dpi, bool dpi_aware);

// The factor now: the awareness, the screen, the rule.
float kvx_win32_ui_scale();

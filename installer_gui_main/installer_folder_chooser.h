#pragma once
// The installer's folder chooser: the toolkit's file selector with a style
// that lists folders to walk through and answers the current directory on OK.
// Create it as CLoadFileSelector(engine, font_engine, installer_folder_chooser_style).
#include "ui/kvx_load_file_selector.h"

// 640 x 432; list box from y 80 to 352, OK and CANCEL at y 368; no window
// class; a utility window kept on top; the 64 x 64 folder icon.
extern const kvx_file_selector_style installer_folder_chooser_style;

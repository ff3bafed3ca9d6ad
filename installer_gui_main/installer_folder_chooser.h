#pragma once
// The installer's folder chooser: the toolkit's file selector in its folder
// style (640 x 432, list box down to 352, folders only, OK answers the current
// directory, a utility window on top without a class, the 64 x 64 folder icon).
// Create it as CLoadFileSelector(engine, font_engine, installer_folder_chooser_style).
#include "ui/kvx_load_file_selector.h"

extern const kvx_file_selector_style installer_folder_chooser_style;

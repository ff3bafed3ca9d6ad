#pragma once
// The folder chooser's window style: 640 x 432, folders only, a utility
// window kept on top, with the installer's 64 x 64 icon.
#include "ui/kvx_load_file_selector.h"

extern const kvx_file_selector_style installer_folder_chooser_style;

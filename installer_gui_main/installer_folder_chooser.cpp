/*
 * Holds the style values the installer passes when it builds its folder selector.
 */
#include "installer_gui_main/installer_folder_chooser.h"

#include "resources/dunmere_images.h"

const kvx_file_selector_style installer_folder_chooser_style = {
    432, 352, 368, true, nullptr, true, dunmere_folder_chooser_icon_image,
};

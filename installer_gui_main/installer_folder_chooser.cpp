#include "installer_gui_main/installer_folder_chooser.h"

#include "resources/dunmere_images.h"

const kvx_file_selector_style installer_folder_chooser_style = {
    432,      // window height
    352,      // list box bottom
    368,      // OK and CANCEL
    true,     // folders only: OK answers the current directory
    nullptr,  // no window class
    true,     // utility window, on top
    dunmere_folder_chooser_icon_image,
};

/*
 * Defines the file selector style the header declares, with Dunmere's icon image.
 */
#include "editor/dunmere_file_selector_style.h"

#include "resources/dunmere_images.h"

const kvx_file_selector_style dunmere_file_selector_style = {
    464, 384, 400, false, "tarnwave-ui", false, dunmere_file_selector_icon_image,
};

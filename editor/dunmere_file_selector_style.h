#pragma once
// The plug-in's file selector: the toolkit's layout with Dunmere's icon.
#include "ui/kvx_load_file_selector.h"

extern const kvx_file_selector_style dunmere_file_selector_style;

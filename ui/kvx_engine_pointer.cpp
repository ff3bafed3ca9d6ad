// The pointer tracker: whole-pixel moves since the last position, up positive.
#include "ui/kvx_engine.h"

void KVX_engine::init_mouse(double x, double y) {
    last_mouse_x = x;
    last_mouse_y = y;
}

int KVX_engine::get_mouse_delta_x(double x) {
    int d = (int)(x - last_mouse_x);
    last_mouse_x = x;
    return d;
}

int KVX_engine::get_mouse_delta_y(double y) {
    int d = (int)(last_mouse_y - y);
    last_mouse_y = y;
    return d;
}

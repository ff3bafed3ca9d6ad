#pragma once
// The window area of an installer control: its box in the unscaled window
// pixbuf, times the window scale. The left and top edges truncate and the
// right and bottom edges round, in single precision, so that neighbouring
// controls never leave a gap between their queued areas.

struct installer_control_area {
    int x, y;           // window pixels, left and top edge
    int width, height;  // window pixels
};

inline installer_control_area installer_scaled_area(int x, int y, int w, int h, float scale)
{
    const int left = (int)((float)x * scale);
    const int top = (int)((float)y * scale);
    const int right = (int)((float)(x + w) * scale + 0.5f);
    const int bottom = (int)((float)(y + h) * scale + 0.5f);
    return installer_control_area{left, top, right - left, bottom - top};
}

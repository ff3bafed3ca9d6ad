// The editor view a host embeds, and the frame through which it resizes.
#pragma once

#include "sdk/vst3/funknown.h"

namespace Steinberg {

// Sizes are derived from the edges: left 10 and right 410 give a width of 400.
struct ViewRect {
    int32 left;
    int32 top;
    int32 right;
    int32 bottom;

    int32 getWidth() const { return right - left; }
    int32 getHeight() const { return bottom - top; }
};

// Window-type names that a host passes to isPlatformTypeSupported and attached.
constexpr FIDString kPlatformTypeHWND = "HWND";
constexpr FIDString kPlatformTypeNSView = "NSView";
constexpr FIDString kPlatformTypeX11EmbedWindowID = "X11EmbedWindowID";

namespace Vst {
namespace ViewType {
constexpr FIDString kEditor = "editor";
}
} // namespace Vst

struct IPlugFrame;

// The host checks the platform type, then calls attached with a parent window of that type and
// removed before releasing the view.
struct IPlugView : FUnknown {
    static constexpr UID iid = make_uid(0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29);
    virtual tresult PLUGIN_API isPlatformTypeSupported(FIDString type) = 0;
    virtual tresult PLUGIN_API attached(void* parent, FIDString type) = 0;
    virtual tresult PLUGIN_API removed() = 0;
    virtual tresult PLUGIN_API onWheel(float distance) = 0;
    virtual tresult PLUGIN_API onKeyDown(char16 key, int16 keyCode, int16 modifiers) = 0;
    virtual tresult PLUGIN_API onKeyUp(char16 key, int16 keyCode, int16 modifiers) = 0;
    virtual tresult PLUGIN_API getSize(ViewRect* size) = 0;
    virtual tresult PLUGIN_API onSize(ViewRect* newSize) = 0;
    virtual tresult PLUGIN_API onFocus(TBool state) = 0;
    // The frame given here is what the view calls resizeView on when it wants another size.
    virtual tresult PLUGIN_API setFrame(IPlugFrame* frame) = 0;
    virtual tresult PLUGIN_API canResize() = 0;
    virtual tresult PLUGIN_API checkSizeConstraint(ViewRect* rect) = 0;
};

// Implemented by the host. A view asks it for a new size through resizeView.
struct IPlugFrame : FUnknown {
    static constexpr UID iid = make_uid(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3);
    virtual tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) = 0;
};

static_assert(sizeof(ViewRect) == 16, "ViewRect layout");

} // namespace Steinberg

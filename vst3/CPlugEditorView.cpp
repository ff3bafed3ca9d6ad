/*
 * Runs one editor window through the installed platform table. The view keeps its own width and
 * height in int64 arithmetic clamped to int32 and enforces a minimum of the panel size times the
 * screen scale. Host resizes go to the controller through the view-size ids before the window is
 * resized. attached opens the window with the controller's current values, and removed or the
 * destructor closes it through the same table that opened it. setParameter and setProgramName do
 * nothing while no window is open.
 */
#include "vst3/CPlugEditorView.h"

#include <cstdint>
#include <cstring>

#include "editor/editor_geometry.h"
#include "editor/editor_layout.h"
#include "vst3/CPlugController.h"
#include "vst3/CPlugIDs.h"
#include "vst3/CPlugPresets.h"

namespace Steinberg {
namespace Vst {

namespace {

constexpr int32 kMinWidth = kEditorWindowWidth;
constexpr int32 kMinHeight = kEditorPanelHeight;

// Host rectangles are not trusted to keep their sums inside int32.
int32 clamp_int32(int64 v) {
    // The sums are done in 64 bits and then clamped: left INT32_MIN with right INT32_MAX gives
    // 4294967295, which becomes INT32_MAX.
    if (v > INT32_MAX) return INT32_MAX;
    return v < INT32_MIN ? INT32_MIN : static_cast<int32>(v);
}

int64 extent(int32 from, int32 to) {
    return static_cast<int64>(to) - from;
}

} // namespace

CPlugEditorView::CPlugEditorView(CPlugController* controller, const ViewRect* r)
    : EditorView(controller, r), plugController(controller), scale(editor_ui_scale()) {
    if (r != nullptr) {
        // The host's rectangle is taken as it is, without the minimum; onSize and
        // checkSizeConstraint enforce the minimum later.
        width = clamp_int32(extent(r->left, r->right));
        height = clamp_int32(extent(r->top, r->bottom));
    } else {
        const EditorGeometry start = editor_geometry(0.0f, scale); // the window at UI size 0
        width = start.width;
        height = start.height;
    }
}

CPlugEditorView::~CPlugEditorView() {
    // This closes a window the host never removed before releasing the view.
    if (editorAttached) close_editor();
}

tresult PLUGIN_API CPlugEditorView::isPlatformTypeSupported(FIDString type) {
    const CPlugEditorPlatform* p = editor_platform();
    if (p != nullptr && type != nullptr && std::strcmp(type, p->platformType) == 0) return kResultTrue;
    return kInvalidArgument;
}

tresult PLUGIN_API CPlugEditorView::attached(void* parent, FIDString type) {
    // A parent of another kind than the platform's would be misread by it.
    if (isPlatformTypeSupported(type) != kResultTrue) return kInvalidArgument;
    // A second attach while a window is open does not open another one.
    if (!editorAttached) {
        // Read as the controller's views always have: the band parameters,
        // power, the effect switch, then the host bypass.
        CPlugEditorValues values{};
        auto read = [&](int input, ParamID id) {
            values.value[input] = static_cast<float>(plugController->getParamNormalized(id));
        };
        for (int p = 0; p < kDunmereBandParamCount; ++p) read(p, static_cast<ParamID>(p));
        read(kDunmereInputPower, kDunmereParamPower);
        read(kDunmereInputEffect, kDunmereParamEffect);
        read(kDunmereInputHostSwitch, kParamHostBypass);
        const float preset = static_cast<float>(plugController->getParamNormalized(kParamPreset));
        values.presetIndex = preset_index_of_scaled(preset * static_cast<float>(kDunmereVst3Presets.count() + 1));
        // p is non-null here, because isPlatformTypeSupported returned true only with an installed
        // platform.
        const CPlugEditorPlatform* p = editor_platform();
        editor = p->open(p->user, parent, width, height, plugController, &values);
        // When open fails, the view stays without a window but is still attached in the base
        // class.
        if (editor != nullptr) {
            platform = p;
            editorAttached = true;
        }
    }
    return EditorView::attached(parent, type);
}

tresult PLUGIN_API CPlugEditorView::removed() {
    if (editorAttached) close_editor();
    return EditorView::removed();
}

void CPlugEditorView::close_editor() {
    // This closes through the table that opened the window, even if another table has been
    // installed since.
    platform->close(platform->user, editor);
    editor = nullptr;
    editorAttached = false;
}

tresult PLUGIN_API CPlugEditorView::getSize(ViewRect* size) {
    if (size == nullptr) return kInvalidArgument;
    *size = ViewRect{0, 0, width, height};
    return kResultOk;
}

tresult PLUGIN_API CPlugEditorView::onSize(ViewRect* r) {
    if (r == nullptr) return kInvalidArgument;
    // The minimum is truncated: with scale 1.5 it is the panel width times 1.5, rounded down.
    const int32 minWidth = static_cast<int32>(kMinWidth * scale);
    const int32 minHeight = static_cast<int32>(kMinHeight * scale);
    const int64 w = extent(r->left, r->right);
    const int64 h = extent(r->top, r->bottom);
    width = clamp_int32(w > minWidth ? w : minWidth);
    height = clamp_int32(h > minHeight ? h : minHeight);
    // The controller stores these sizes so that the next view it creates opens at this size.
    plugController->setParamNormalized(kViewWidthId, width);
    plugController->setParamNormalized(kViewHeightId, height);
    if (editor != nullptr) platform->setSize(platform->user, editor, width, height);
    return kResultOk;
}

tresult PLUGIN_API CPlugEditorView::canResize() {
    return kResultTrue;
}

tresult PLUGIN_API CPlugEditorView::checkSizeConstraint(ViewRect* r) {
    if (r == nullptr) return kInvalidArgument;
    const int32 minWidth = static_cast<int32>(kMinWidth * scale);
    const int32 minHeight = static_cast<int32>(kMinHeight * scale);
    const int64 w = extent(r->left, r->right);
    const int64 h = extent(r->top, r->bottom);
    // The request is grown to the minimum with its left and top kept; it is always accepted.
    r->right = clamp_int32(r->left + (w > minWidth ? w : minWidth));
    r->bottom = clamp_int32(r->top + (h > minHeight ? h : minHeight));
    return kResultTrue;
}

void CPlugEditorView::setParameter(ParamID id, ParamValue value) {
    // Values are narrowed to float for the platform table.
    if (editor != nullptr)
        platform->setParameter(platform->user, editor, static_cast<int32>(id), static_cast<float>(value));
}

void CPlugEditorView::setProgramName(int32 index, const char* name) {
    if (editor != nullptr) platform->setProgramName(platform->user, editor, index, name);
}

} // namespace Vst
} // namespace Steinberg

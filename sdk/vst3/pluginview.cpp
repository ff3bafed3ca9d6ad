/*
 * CPluginView implements IPlugView by storing a rect, the parent window pointer and a counted
 * reference to the host frame. It declines wheel, key, focus and resizing, and reports no platform
 * type. attached and removed record the parent and then call virtual hooks. EditorView overrides
 * those hooks to tell its EditController, holds a reference to it for its whole life, and reports
 * its own destruction.
 */
#include "sdk/vst3/pluginview.h"

#include "sdk/vst3/editcontroller.h"

namespace Steinberg {

// A null rect leaves the zero rect.
CPluginView::CPluginView(const ViewRect* r) {
    if (r != nullptr) rect = *r;
}

CPluginView::~CPluginView() {
    if (plugFrame != nullptr) plugFrame->release();
}

tresult PLUGIN_API CPluginView::queryInterface(const TUID iid, void** obj) {
    if (obj == nullptr) return kInvalidArgument;
    if (answer<IPlugView>(iid, this, obj)) return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult PLUGIN_API CPluginView::isPlatformTypeSupported(FIDString) {
    return kNotImplemented;
}

tresult PLUGIN_API CPluginView::attached(void* parent, FIDString) {
    // The window is stored before the hook, so isAttached() is already true inside
    // attachedToParent.
    systemWindow = parent;
    attachedToParent();
    return kResultOk;
}

tresult PLUGIN_API CPluginView::removed() {
    // The window is cleared before the hook, so isAttached() is false inside removedFromParent.
    systemWindow = nullptr;
    removedFromParent();
    return kResultOk;
}

tresult PLUGIN_API CPluginView::onWheel(float) {
    return kResultFalse;
}
tresult PLUGIN_API CPluginView::onKeyDown(char16, int16, int16) {
    return kResultFalse;
}
tresult PLUGIN_API CPluginView::onKeyUp(char16, int16, int16) {
    return kResultFalse;
}

tresult PLUGIN_API CPluginView::getSize(ViewRect* size) {
    if (size == nullptr) return kInvalidArgument;
    *size = rect;
    return kResultTrue;
}

// Any size the host passes is stored, even though canResize answers no.
tresult PLUGIN_API CPluginView::onSize(ViewRect* newSize) {
    if (newSize == nullptr) return kInvalidArgument;
    rect = *newSize;
    return kResultTrue;
}

tresult PLUGIN_API CPluginView::onFocus(TBool) {
    return kResultFalse;
}

tresult PLUGIN_API CPluginView::setFrame(IPlugFrame* frame) {
    // The new frame is addRef'd before the old one is released, so setting the same frame again
    // keeps it alive.
    if (frame != nullptr) frame->addRef();
    if (plugFrame != nullptr) plugFrame->release();
    plugFrame = frame;
    return kResultTrue;
}

tresult PLUGIN_API CPluginView::canResize() {
    return kResultFalse;
}
tresult PLUGIN_API CPluginView::checkSizeConstraint(ViewRect*) {
    return kResultFalse;
}

namespace Vst {

EditorView::EditorView(EditController* owner, const ViewRect* r) : CPluginView(r), controller(owner) {
    if (controller != nullptr) controller->addRef();
}

EditorView::~EditorView() {
    if (controller != nullptr) {
        // The controller is told before it is released, while this view still holds it.
        controller->editorDestroyed(this);
        controller->release();
    }
}

void EditorView::attachedToParent() {
    if (controller != nullptr) controller->editorAttached(this);
}

void EditorView::removedFromParent() {
    if (controller != nullptr) controller->editorRemoved(this);
}

} // namespace Vst
} // namespace Steinberg

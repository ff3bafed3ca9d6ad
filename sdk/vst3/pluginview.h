// A plug-in view that keeps its size, parent window and host frame; the
// EditorView form also tells its edit controller when it is attached,
// removed and destroyed.
#pragma once

#include "sdk/vst3/fobject.h"
#include "sdk/vst3/iplugview.h"

namespace Steinberg {

class CPluginView : public FObject, public IPlugView {
public:
    explicit CPluginView(const ViewRect* rect = nullptr);
    ~CPluginView() override;

    DUNMERE_FOBJECT_REFCOUNT
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;

    tresult PLUGIN_API isPlatformTypeSupported(FIDString type) override;
    tresult PLUGIN_API attached(void* parent, FIDString type) override;
    tresult PLUGIN_API removed() override;
    tresult PLUGIN_API onWheel(float distance) override;
    tresult PLUGIN_API onKeyDown(char16 key, int16 keyCode, int16 modifiers) override;
    tresult PLUGIN_API onKeyUp(char16 key, int16 keyCode, int16 modifiers) override;
    tresult PLUGIN_API getSize(ViewRect* size) override;
    tresult PLUGIN_API onSize(ViewRect* newSize) override;
    tresult PLUGIN_API onFocus(TBool state) override;
    tresult PLUGIN_API setFrame(IPlugFrame* frame) override;
    tresult PLUGIN_API canResize() override;
    tresult PLUGIN_API checkSizeConstraint(ViewRect* rect) override;

    bool isAttached() const { return systemWindow != nullptr; }
    void* getSystemWindow() const { return systemWindow; }
    IPlugFrame* getFrame() const { return plugFrame; }
    const ViewRect& getRect() const { return rect; }

protected:
    virtual void attachedToParent() {}
    virtual void removedFromParent() {}

    ViewRect rect{};

private:
    void* systemWindow = nullptr;
    IPlugFrame* plugFrame = nullptr;
};

namespace Vst {

class EditController;

class EditorView : public CPluginView {
public:
    // Holds a reference to the controller for the life of the view.
    explicit EditorView(EditController* controller, const ViewRect* rect = nullptr);
    ~EditorView() override;

    EditController* getController() const { return controller; }

protected:
    void attachedToParent() override;
    void removedFromParent() override;

private:
    EditController* controller;
};

} // namespace Vst
} // namespace Steinberg

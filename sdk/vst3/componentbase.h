// What processor and controller share: the host context and the connection
// to the other half, over which short text messages travel.
#pragma once

#include "sdk/vst3/fobject.h"
#include "sdk/vst3/ivstmessage.h"

namespace Steinberg {
namespace Vst {

class ComponentBase : public FObject, public IConnectionPoint {
public:
    ComponentBase() = default;
    ~ComponentBase() override;

    DUNMERE_FOBJECT_REFCOUNT
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;

    // IPluginBase, reached through the derived interfaces.
    virtual tresult PLUGIN_API initialize(FUnknown* context);
    virtual tresult PLUGIN_API terminate();

    tresult PLUGIN_API connect(IConnectionPoint* other) override;
    tresult PLUGIN_API disconnect(IConnectionPoint* other) override;
    // Hands a "TextMessage" with a "Text" attribute to receiveText.
    tresult PLUGIN_API notify(IMessage* message) override;

    virtual tresult receiveText(const char8* text);
    tresult sendTextMessage(const char8* text);
    // A new message from the host (one reference for the caller), or null.
    IMessage* allocateMessage();

    FUnknown* getHostContext() const { return hostContext; }
    IConnectionPoint* getPeer() const { return peerConnection; }

private:
    FUnknown* hostContext = nullptr;
    IConnectionPoint* peerConnection = nullptr;
};

} // namespace Vst
} // namespace Steinberg

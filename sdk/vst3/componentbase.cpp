/*
 * Holds two references: the host context from initialize and the peer from connect. Each is taken
 * with addRef and given back with release in terminate, disconnect or the destructor. Text travels
 * between peers as a message with the "TextMessage" ID and a "Text" attribute. sendTextMessage
 * asks the host for a message, converts the text to 16-bit units and notifies the peer. On the
 * receiving side, notify checks the ID, reads the attribute back, converts it and hands it to
 * receiveText.
 */
#include "sdk/vst3/componentbase.h"

#include <cstring>

#include "sdk/vst3/ustring.h"

namespace Steinberg {
namespace Vst {

namespace {
constexpr const char8* kTextMessageId = "TextMessage";
constexpr const char8* kTextAttribute = "Text";
constexpr int32 kTextUnits = 256;
} // namespace

ComponentBase::~ComponentBase() {
    if (peerConnection != nullptr) peerConnection->release();
    if (hostContext != nullptr) hostContext->release();
}

tresult PLUGIN_API ComponentBase::queryInterface(const TUID iid, void** obj) {
    if (obj == nullptr) return kInvalidArgument;
    if (answer<IConnectionPoint>(iid, this, obj)) return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult PLUGIN_API ComponentBase::initialize(FUnknown* context) {
    // A second initialize is refused while a context is held. A null context is accepted and
    // leaves nothing held.
    if (hostContext != nullptr) return kResultFalse;
    hostContext = context;
    if (hostContext != nullptr) hostContext->addRef();
    return kResultOk;
}

tresult PLUGIN_API ComponentBase::terminate() {
    if (peerConnection != nullptr) {
        peerConnection->release();
        peerConnection = nullptr;
    }
    if (hostContext != nullptr) {
        hostContext->release();
        hostContext = nullptr;
    }
    return kResultOk;
}

tresult PLUGIN_API ComponentBase::connect(IConnectionPoint* other) {
    if (other == nullptr) return kInvalidArgument;
    // Only one peer is held at a time; connecting again before disconnect is refused.
    if (peerConnection != nullptr) return kResultFalse;
    peerConnection = other;
    peerConnection->addRef();
    return kResultOk;
}

tresult PLUGIN_API ComponentBase::disconnect(IConnectionPoint* other) {
    // Only the exact peer pointer held can disconnect.
    if (other == nullptr || other != peerConnection) return kResultFalse;
    peerConnection->release();
    peerConnection = nullptr;
    return kResultOk;
}

tresult PLUGIN_API ComponentBase::notify(IMessage* message) {
    if (message == nullptr) return kInvalidArgument;
    const char8* id = message->getMessageID();
    if (id == nullptr || std::strcmp(id, kTextMessageId) != 0) return kResultFalse;
    IAttributeList* attributes = message->getAttributes();
    if (attributes == nullptr) return kResultFalse;
    TChar text16[kTextUnits] = {};
    // The size is given in bytes, 256 times sizeof(TChar), not in characters.
    if (attributes->getString(kTextAttribute, text16, sizeof(text16)) != kResultOk) return kResultFalse;
    // This forces a terminator even when the attribute filled all 256 units.
    text16[kTextUnits - 1] = 0;
    char8 text[kTextUnits];
    str16_to_8(text, text16, kTextUnits);
    return receiveText(text);
}

tresult ComponentBase::receiveText(const char8*) {
    return kResultOk;
}

IMessage* ComponentBase::allocateMessage() {
    if (hostContext == nullptr) return nullptr;
    IHostApplication* host = nullptr;
    // A successful query adds a reference, which is released after createInstance.
    if (hostContext->queryInterface(IHostApplication::iid.data(), reinterpret_cast<void**>(&host)) != kResultOk ||
        host == nullptr)
        return nullptr;
    TUID cid;
    TUID iid;
    // The message interface ID serves both as the class to create and as the interface wanted.
    std::memcpy(cid, IMessage::iid.data(), sizeof(TUID));
    std::memcpy(iid, IMessage::iid.data(), sizeof(TUID));
    IMessage* message = nullptr;
    if (host->createInstance(cid, iid, reinterpret_cast<void**>(&message)) != kResultOk) message = nullptr;
    host->release();
    return message;
}

tresult ComponentBase::sendTextMessage(const char8* text) {
    if (peerConnection == nullptr || text == nullptr) return kResultFalse;
    IMessage* message = allocateMessage();
    if (message == nullptr) return kResultFalse;
    message->setMessageID(kTextMessageId);
    tresult result = kResultFalse;
    if (IAttributeList* attributes = message->getAttributes()) {
        TChar text16[kTextUnits];
        str8_to_16(text16, text, kTextUnits);
        attributes->setString(kTextAttribute, text16);
        // The peer's answer becomes the result, and the message is released after it either way.
        result = peerConnection->notify(message);
    }
    message->release();
    return result;
}

} // namespace Vst
} // namespace Steinberg

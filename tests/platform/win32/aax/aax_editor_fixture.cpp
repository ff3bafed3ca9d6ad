/*
 * Sets up and tears down the AAX editor fixture. SetUp starts the module, registers the collection
 * and makes a stereo instance at 48000 Hz with an editor session. It opens that session in the
 * recording container, lets it settle, then clears the recorded edits so that each test sees only
 * its own.
 */
#include "aax_editor_fixture.h"

#include "aax/Dunmere_Defs.h"

namespace aax_test {

void AaxWindowsEditor::SetUp() {
    ASSERT_TRUE(module.Started()) << module.Error();
    ASSERT_EQ(module.Register(collection), 0);
    instance = std::make_unique<Instance>(*collection.Effect(kEffectID_DunmereStereo), 48000.0f);
    session = std::make_unique<EditorSession>(*collection.Effect(kEffectID_DunmereStereo), *instance);
    ASSERT_NE(session->Editor(), nullptr);
    session->Open(&container);
    ASSERT_NE(editor(), nullptr) << "the editor made no window in the host's (its log line above says why)";
    settle();
    edits().clear();
}

void AaxWindowsEditor::TearDown() {
    if (session && session->Editor()) session->Close();
    session.reset();
    instance.reset();
    pump_pending_messages();
}

void AaxWindowsEditor::settle() {
    pump_messages_until([] { return false; }, 200);
    if (HWND e = editor()) UpdateWindow(e);
    pump_pending_messages();
}

double AaxWindowsEditor::value(const char* id) {
    // Stays -1.0 if the parameter call leaves it unset.
    double v = -1.0;
    instance->Parameters().GetParameterNormalizedValue(id, &v);
    return v;
}

} // namespace aax_test

#pragma once

namespace platform {

// Lets Qt's own dialogs, buttons and command-line help speak Dutch, as the program does
// (Qt's translations, where they are installed). Returns whether they were found.
bool LoadQtTranslations();

} // namespace platform

// Any bytes as an INI file: reading never fails, the bytes come back unchanged while
// nothing is written, and written keys read back from the bytes that result.

#include "core/IniDocument.h"

#include <cstdint>
#include <cstdlib>

using core::IniDocument;

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

QString text(const char* latin1) {
    return QString::fromLatin1(latin1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IniDocument doc(bytes);
    doc.value(text("PreferencesScreen"), text("ColorFrame"));
    doc.value(text(""), text(""));
    check(doc.bytes() == bytes);

    // An existing or a new key in an existing or new section, two keys in one section.
    doc.setValue(text("PreferencesScreen"), text("ColorFrame"), text("255"));
    doc.setValue(text("preferencesscreen"), text("ColorIncludeLists"), text("1"));
    doc.setValue(text("Tintorel Fuzz"), text("Key"), text("a value"));
    const IniDocument written(doc.bytes());
    check(written.value(text("PreferencesScreen"), text("colorframe")) == text("255"));
    check(written.value(text("PreferencesScreen"), text("ColorIncludeLists")) == text("1"));
    check(written.value(text("TINTOREL FUZZ"), text("Key")) == text("a value"));
    return 0;
}

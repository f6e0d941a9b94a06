// Language files: the texts a file gives write back and read again to the same texts; the
// language setting file is read on the same bytes.
#include "FuzzSupport.h"
#include "settings/LanguageTexts.h"
#include "text/CStdioFileEx.h"
#include "text/TextFormat.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::WriteFile("Lan.txt", data, size);
    LanguageTexts::ReadLanguageCode(file);
    LanguageTexts texts;
    if (!texts.LoadTextFile(file))
        return 0;
    std::vector<std::u16string> lines{u"[Setting]"};
    for (size_t n = 0; n < LanguageTexts::kCount; ++n)
        if (!texts.Get(n).empty())
            lines.push_back(TextFormat::Dec(static_cast<int64_t>(n)) + u"=" + texts.Get(n));
    const auto written = fuzz::Folder() / "written.txt";
    fuzz::Check(CStdioFileEx::WriteLines(written, lines), "texts that were read can be written");
    LanguageTexts again;
    fuzz::Check(again.LoadTextFile(written), "written texts read again");
    for (size_t n = 0; n < LanguageTexts::kCount; ++n)
        fuzz::Check(again.Get(n) == texts.Get(n), "written texts read again to the same texts");
    return 0;
}

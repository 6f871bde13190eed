// Arbitrary bytes as one stored user section: through the JSON reader into
// AzkarSection::fromMap, and back out through toMap when it was readable.
#include "models/azkar_section.h"
#include "models/json.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const auto parsed = json::parse(text);
    if (!parsed)
        return 0;
    try {
        const AzkarSection section = AzkarSection::fromMap(*parsed);
        // What we write must read back as the same section.
        const auto again = json::parse(json::dump(section.toMap()));
        if (!again)
            std::abort();
        const AzkarSection back = AzkarSection::fromMap(*again);
        if (back.azkar().size() != section.azkar().size() || back.type() != section.type())
            std::abort();
    } catch (const SectionReadError &) { }
    return 0;
}

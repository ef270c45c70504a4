// Restoring a state block that a project file hands the plug-in, whoever wrote it. A refused block
// must leave every parameter as it was; an accepted one must never give a parameter a value the
// framework's number reader could not have read safely.

#include "ProcessorFixture.h"

#include "engine/StateBlock.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Index into the list that allValues returns, which counts only ranged parameters in the
// processor's order; the test takes the fourth of them to be Attack Time.
constexpr int attackParameter = 3;
// The Attack Time value, in real units, that an accepted case expects unless it names another; the
// cases with an unreadable number ("nan", a thirteen-digit exponent) rely on it.
constexpr float attackDefault = 48.0f;

// A block as the framework writes it: magic, length, text, NUL.
juce::MemoryBlock stateBlock(const std::string& text, juce::int64 lengthField = -1)
{
    // The header is two 32-bit ints, so the text starts at byte 8; "<PARAMETERS><" is 13 bytes,
    // which is why a copy of 8 + 13 bytes drops exactly the trailing NUL.
    juce::MemoryOutputStream out;
    out.writeInt(static_cast<int>(stateBlockMagic));
    // A negative lengthField, the default -1, writes the text's true size; any other value is
    // written as given, so a case can claim far more bytes than follow, as 0x7fffffff does.
    out.writeInt(static_cast<int>(lengthField < 0 ? static_cast<juce::int64>(text.size()) : lengthField));
    out.write(text.data(), text.size());
    out.writeByte(0);
    return out.getMemoryBlock();
}

std::string document(const std::string& params, const std::string& rootTag = "PARAMETERS")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + rootTag + ">" + params + "</" + rootTag + ">";
}

std::string attackParam(const std::string& valueText)
{
    return "<PARAM id=\"Attack Time\" value=\"" + valueText + "\"/>";
}

std::string repeat(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// A document of exactly `size` bytes that sets Attack Time to 200, padded with a comment.
std::string documentOfSize(size_t size)
{
    // The bare form holds an empty comment, and the x's inside the comment make up the difference:
    // for size 2000 and a bare length of N, the result holds 2000 - N x's and is exactly 2000
    // bytes. size must be at least N, or the unsigned subtraction wraps around.
    const auto bare = document(attackParam("200") + "<!---->");
    return document(attackParam("200") + "<!--" + std::string(size - bare.size(), 'x') + "-->");
}

struct StateCase
{
    const char* name;
    juce::MemoryBlock block;
    // False means the restore must change no parameter at all.
    bool accepted;
    // Compared exactly against the restored Attack Time in real units.
    float attack = attackDefault; // when accepted
};

std::vector<StateCase> stateCases()
{
    // A text of ordinary size, used where only the header's length field is extreme.
    const auto realSized = documentOfSize(2000);
    return {
        // Reproducers of faults in the framework's parser: a hang, a stack overflow, a read past
        // the text, an unbounded size.
        { "processing instruction followed by text", stateBlock("<PARAMETERS><?x?>a</PARAMETERS>"), false },
        { "30,000 nested elements", stateBlock(document(repeat("<PARAM>", 30000) + repeat("</PARAM>", 30000))), false },
        { "4,000 nested elements, within the size limit",
          stateBlock(document(repeat("<P>", 4000) + repeat("</P>", 4000))), false },
        { "text ending in an open tag", stateBlock("<?xml version=\"1.0\"?> <PARAMETERS><"), false },
        { "text ending in an open tag, no NUL, length beyond the block",
          juce::MemoryBlock(stateBlock("<PARAMETERS><").getData(), 8 + 13), false },
        { "a document of a megabyte", stateBlock(document(attackParam("200") + repeat("<PARAM/>", 130000))), false },
        { "exactly the largest text", stateBlock(documentOfSize(maximumStateTextSize)), true, 200.0f },
        { "one byte more than the largest text", stateBlock(documentOfSize(maximumStateTextSize + 1)), false },
        { "length field far beyond the data, text cut at its NUL", stateBlock(realSized, 0x7fffffff), true, 200.0f },
        { "a DOCTYPE", stateBlock("<!DOCTYPE PARAMETERS><PARAMETERS>" + attackParam("200") + "</PARAMETERS>"), false },
        // Numbers the framework's reader overflows on are read here.
        { "exponent of thirteen digits", stateBlock(document(attackParam("1e3098888888888"))), true },
        { "small exponent of thirteen digits", stateBlock(document(attackParam("5e-3098888888888"))), true, 0.0f },
        { "leading plus", stateBlock(document(attackParam("+120"))), true, 120.0f },
        { "not a number", stateBlock(document(attackParam("nan"))), true },
        // A binary attribute would have the framework allocate whatever size its text declares.
        { "binary value declaring two gigabytes",
          stateBlock(document("<PARAM id=\"Attack Time\" base64:value=\"2000000000.AAAA\"/>")), true },
        { "binary value declaring a negative size",
          stateBlock(document("<PARAM id=\"Attack Time\" value=\"200\"><x base64:y=\"-1.AAAA\"/></PARAM>")), true,
          200.0f },
        { "text inside the tree", stateBlock(document("text" + attackParam("200") + "more")), true, 200.0f },
        { "names in another script",
          stateBlock(document("<\xC3\x9C"
                              "ber \xC3\xBC"
                              "ber=\"x\"/>" +
                              attackParam("200"))),
          true, 200.0f },
    };
}

std::vector<float> allValues(Processor& processor)
{
    std::vector<float> values;
    // Parameters that are not ranged are skipped, so an index here can differ from the processor's
    // own parameter index.
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
            values.push_back(ranged->convertFrom0to1(ranged->getValue()));
    return values;
}
} // namespace

TEST_F(ProcessorTest, StateBlocksAreRefusedWholeOrRestoredWithCheckedValues)
{
    for (const auto& c : stateCases())
    {
        SCOPED_TRACE(c.name);
        // A fresh processor per case, so no case inherits values from the one before.
        processor = std::make_unique<Processor>();

        // Every parameter away from its default, so a refused block shows by changing nothing.
        for (auto* parameter : processor->getParameters())
            parameter->setValueNotifyingHost(parameter->getDefaultValue() < 0.5f ? 0.75f : 0.25f);
        // Taken after every parameter moved to the side of 0.5 opposite its default (a default of
        // 0.2 gives 0.75), so a restore that silently falls back to defaults shows as a change.
        const auto before = allValues(*processor);

        const auto start = std::chrono::steady_clock::now();
        processor->setStateInformation(c.block.getData(), static_cast<int>(c.block.getSize()));
        // A restore that takes five seconds or more fails the case, which is how an input that
        // makes parsing slow shows up.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);

        const auto after = allValues(*processor);

        if (!c.accepted)
        {
            // Exact equality of every value, in order: a refused block may not even partly apply.
            EXPECT_EQ(after, before);
            continue;
        }

        // An exact float comparison works because 200 and 120 are exact in float, and the fallback
        // cases expect attackDefault itself.
        EXPECT_EQ(after[attackParameter], c.attack);

        // Overflowing exponents and "nan" must never reach a parameter as an infinity or a NaN.
        for (size_t n = 0; n < after.size(); ++n)
            EXPECT_TRUE(std::isfinite(after[n])) << "parameter " << n;

        // What is saved next reads back the same, through the same checks.
        juce::MemoryBlock saved;
        // The state saved after an accepted restore must restore into a fresh instance to the same
        // values, so the checks never reject what the processor writes itself.
        processor->getStateInformation(saved);
        auto reloaded = std::make_unique<Processor>();
        reloaded->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
        EXPECT_EQ(allValues(*reloaded), after);
    }
}

TEST(StateBlock, TheTextIsTakenAsTheFrameworkTakesItWithEveryBoundChecked)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock block;
        std::optional<std::string> text;
    };
    // Only the 8-byte header, magic then length, each as a 32-bit int, so a length of 0x80000000
    // reads back as negative.
    const auto header = [](juce::uint32 magic, juce::uint32 length)
    {
        juce::MemoryOutputStream out;
        out.writeInt(static_cast<int>(magic));
        out.writeInt(static_cast<int>(length));
        return out.getMemoryBlock();
    };
    const auto withText = [](juce::MemoryBlock block, const std::string& text)
    {
        block.append(text.data(), text.size());
        return block;
    };
    // An empty optional means the block is refused; otherwise it is the exact text, cut at the
    // length field, at the end of the data or at the first NUL, whichever comes first, e.g. length
    // 6 over "<a/>\0x" gives "<a/>". A header with no bytes after it is refused even though its
    // length is 4.
    const Case cases[] = {
        { "empty", {}, std::nullopt },
        { "the header alone", header(stateBlockMagic, 4), std::nullopt },
        { "another magic number", withText(header(0x21334356, 3), "<a/"), std::nullopt },
        { "a length of zero", withText(header(stateBlockMagic, 0), "<a/>"), std::nullopt },
        { "a negative length", withText(header(stateBlockMagic, 0x80000000u), "<a/>"), std::nullopt },
        { "a length within the data", withText(header(stateBlockMagic, 2), "<a/>"), "<a" },
        { "a length beyond the data", withText(header(stateBlockMagic, 1000), "<a/>"), "<a/>" },
        { "a NUL inside", withText(header(stateBlockMagic, 6), std::string("<a/>\0x", 6)), "<a/>" },
    };

    for (const auto& c : cases)
    {
        const auto text = extractStateText(c.block.getData(), static_cast<int>(c.block.getSize()));
        ASSERT_EQ(text.has_value(), c.text.has_value()) << c.name;
        if (text)
        {
            // Compared as a std::string of the returned size, so a trailing NUL or stray byte
            // shows as a mismatch.
            EXPECT_EQ(std::string(static_cast<const char*>(text->getData()), text->getSize()), *c.text) << c.name;
        }
    }

    // A null pointer is refused even with a positive size.
    EXPECT_FALSE(extractStateText(nullptr, 100).has_value());
}

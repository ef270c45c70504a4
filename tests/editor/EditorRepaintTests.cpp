#include "EditorFixture.h"

#include "editor/PictureLibrary.h"

namespace
{
namespace P = ParameterNumber;
namespace R = CommandRows;
using C = EditorCommand;
using E = EditorPage;

const juce::Rectangle<int> wholeWindow { 0, 0, EditorLayout::windowWidth, EditorLayout::windowHeight };

juce::Rectangle<int> meterColumn()
{
    return toRectangle(EditorLayout::meterArea).getSmallestIntegerContainer();
}

juce::Rectangle<int> outlineOf(EditorCommand command)
{
    const auto regions = makeHitRegions();
    return toRectangle(findRegionOfCommand(regions, command)->bounds()).expanded(outlineReach());
}

std::string describe(const std::vector<juce::Rectangle<int>>& areas)
{
    std::string text;
    for (const auto& a : areas)
        text += a.toString().toStdString() + "; ";
    return text;
}

bool covers(const std::vector<juce::Rectangle<int>>& areas, juce::Rectangle<int> area)
{
    juce::RectangleList<int> painted;
    for (const auto& a : areas)
        painted.add(a);
    return painted.containsRectangle(area);
}

bool allWithin(const std::vector<juce::Rectangle<int>>& areas, std::initializer_list<juce::Rectangle<int>> allowed)
{
    for (const auto& a : areas)
        if (std::none_of(allowed.begin(), allowed.end(), [&a](const auto& b) { return b.contains(a); }))
            return false;
    return true;
}

void publishPeaks(Processor& processor, float level, float reductionDb)
{
    auto& meters = processor.editorLink().meters();
    for (int slot :
         { MeterSlot::inputPeakLeft, MeterSlot::inputPeakRight, MeterSlot::outputPeakLeft, MeterSlot::outputPeakRight })
        meters.publishPeak(slot, level);
    meters.publishPeak(MeterSlot::gainReductionLeft, reductionDb);
    meters.publishPeak(MeterSlot::gainReductionRight, reductionDb);
}

juce::Image solidPicture(juce::Colour colour)
{
    juce::Image picture(juce::Image::RGB, 64, 48, false);
    picture.clear(picture.getBounds(), colour);
    return picture;
}

// A point of the main page that nothing is drawn over.
constexpr int plainX = 560, plainY = 590;
} // namespace

// With nothing moving, a tick of the timer asks for no paint at all, on any page.
TEST_F(EditorTest, AnIdleTickPaintsNothing)
{
    auto editor = openEditor();
    auto& painted = RepaintRecorder::installOn(*editor);

    for (const auto page : allEditorPages)
    {
        editor->showPage(page);
        editor->timerCallback(); // the side-chain page follows the input
        painted.take();
        for (int tick = 0; tick < 3; ++tick)
            editor->timerCallback();
        EXPECT_EQ(describe(painted.take()), "") << page;
    }
}

// Meters that move are painted again in their column alone, and only while they move.
TEST_F(EditorTest, MovingMetersPaintTheMeterColumnAlone)
{
    auto editor = openEditor();
    auto& painted = RepaintRecorder::installOn(*editor);

    publishPeaks(*processor, 0.5f, 6.0f);
    editor->timerCallback();
    EXPECT_EQ(painted.take(), std::vector<juce::Rectangle<int>> { meterColumn() });

    editor->timerCallback();
    EXPECT_TRUE(painted.take().empty()) << "the same peaks again";

    clickAt(*editor, 600, 100); // the meters off
    EXPECT_EQ(painted.take(), std::vector<juce::Rectangle<int>> { meterColumn() });
}

// A choice that changes paints the outlines that come and go and the preset name's strip; a page
// or theme that changes paints the whole window.
TEST_F(EditorTest, AChangedChoicePaintsOnlyWhatItChanges)
{
    setParameter(P::attackTime, 12.0f);
    auto editor = openEditor();
    auto& painted = RepaintRecorder::installOn(*editor);

    setParameter(P::attackTime, 70.0f); // from the host: circle 2 to circle 5
    auto areas = painted.take();
    EXPECT_TRUE(covers(areas, outlineOf(R::attack.at(1))));
    EXPECT_TRUE(covers(areas, outlineOf(R::attack.at(4))));
    EXPECT_TRUE(allWithin(areas, { outlineOf(R::attack.at(1)), outlineOf(R::attack.at(4)) })) << describe(areas);

    editor->handleCommand(R::presets.commandOf(3));
    areas = painted.take();
    const auto strip = toRectangle(EditorLayout::presetNameStrip);
    EXPECT_TRUE(covers(areas, outlineOf(R::presets.commandOf(3))));
    EXPECT_TRUE(covers(areas, strip)) << "the preset's name";
    EXPECT_FALSE(covers(areas, meterColumn()));

    editor->handleCommand(C::settingsPage);
    EXPECT_TRUE(covers(painted.take(), wholeWindow));
    setParameter(P::theme, 4.0f);
    storeSetting(themeScopeSettingKey, "instance");
    editor->handleCommand(C::themeScopeInstance);
    EXPECT_TRUE(covers(painted.take(), wholeWindow)) << "another theme";
}

// Editors share the pictures they show: a second editor decodes nothing the first has decoded,
// and no page's picture is decoded before a window shows that page.
TEST_F(EditorTest, EditorsShareThePicturesTheyShowAndDecodeNoOther)
{
    auto& library = *PictureLibrary::getInstance();
    auto first = openEditor();
    EXPECT_TRUE(library.hasDecoded(pagePictureNames[E::main]));
    for (const auto page : allEditorPages)
    {
        if (page != E::main)
        {
            EXPECT_FALSE(library.hasDecoded(pagePictureNames[page])) << page;
        }
    }
    for (const auto& row : themeTable)
    {
        if (row.source == ThemeSource::builtIn)
        {
            EXPECT_FALSE(library.hasDecoded(row.mainPicture)) << row.mainPicture;
        }
    }

    const int decodedByFirst = library.decodeCount();
    Processor otherInstance;
    std::unique_ptr<GUI> second(static_cast<GUI*>(otherInstance.createEditor()));
    EXPECT_EQ(library.decodeCount(), decodedByFirst);
    EXPECT_EQ(renderEditor(*first).getPixelAt(plainX, plainY), renderEditor(*second).getPixelAt(plainX, plainY));

    second->showPage(E::expert);
    EXPECT_TRUE(library.hasDecoded(pagePictureNames[E::expert]));
    EXPECT_EQ(library.decodeCount(), decodedByFirst + 1);
    first->showPage(E::expert);
    EXPECT_EQ(library.decodeCount(), decodedByFirst + 1);
    EXPECT_FALSE(library.hasDecoded(pagePictureNames[E::credits]));
}

// A user's picture is read again only when its file changed: an editor opened meanwhile reads
// nothing, the next editor after a change shows the new picture, and an editor already open keeps
// the picture it shows.
TEST_F(EditorTest, AUserPictureIsReadAgainOnlyWhenItsFileChanged)
{
    storeSetting(themeSettingKey, "9");
    const auto file = userPictureFile(1);
    const auto red = encodePng(solidPicture(juce::Colours::red));
    const auto blue = encodePng(solidPicture(juce::Colours::blue));
    ASSERT_TRUE(writeBytes(file, red.getData(), red.getSize()));

    auto& library = *PictureLibrary::getInstance();
    auto first = openEditor();
    EXPECT_EQ(renderEditor(*first).getPixelAt(plainX, plainY), juce::Colours::red);
    const int decoded = library.decodeCount();

    Processor otherInstance;
    std::unique_ptr<GUI> second(static_cast<GUI*>(otherInstance.createEditor()));
    EXPECT_EQ(library.decodeCount(), decoded) << "the file did not change";
    second.reset();

    const auto written = file.getLastModificationTime();
    ASSERT_TRUE(writeBytes(file, blue.getData(), blue.getSize()));
    ASSERT_TRUE(file.setLastModificationTime(written + juce::RelativeTime::seconds(2.0)));

    second.reset(static_cast<GUI*>(otherInstance.createEditor()));
    EXPECT_EQ(library.decodeCount(), decoded + 1);
    EXPECT_EQ(renderEditor(*second).getPixelAt(plainX, plainY), juce::Colours::blue);
    EXPECT_EQ(renderEditor(*first).getPixelAt(plainX, plainY), juce::Colours::red) << "the open editor keeps its own";
}

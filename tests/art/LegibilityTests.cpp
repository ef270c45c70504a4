/*
 * Runs every drawn picture through findPictureFaults and fails once per fault reported. The second
 * test shows that each check catches its kind of fault on a picture built to have it. Some of
 * those pictures are drawn pictures with an area painted over. Others are plain credits pages with
 * one line of text or one stroked line, with their marks recorded on the canvas. Each case runs a
 * single check and expects exactly one fault whose message contains a given phrase.
 */
#include "ArtFixture.h"

#include "ArtChecks.h"
#include "ArtElements.h"
#include "HitRegions.h"

// Every picture the plug-in embeds is checked as the generator checks it before writing, and the
// checks are shown to find each kind of fault on a picture made to have it.

TEST(Legibility, EveryPictureReadsOnEveryTheme)
{
    // Keeps the loop below from passing with nothing checked, which happens when the fixture drew
    // no pictures because the faces did not load.
    ASSERT_FALSE(drawnPictures().empty());
    for (const auto& picture : drawnPictures())
        for (const auto& fault : findPictureFaults(picture))
            ADD_FAILURE() << fault;
}

namespace
{
// A copy of a drawn picture with one area painted over, in window units.
Picture paintedOver(const juce::String& name, juce::Rectangle<float> area, juce::Colour colour)
{
    Picture picture = drawnPicture(name);
    // juce::Image copies share their pixel data, so without this copy the painting would change
    // the cached drawn picture that other tests read.
    picture.image = picture.image.createCopy();
    juce::Graphics g(picture.image);
    // The area is given in window units. Scaling by pictureScale makes it cover the matching
    // pixels of the larger image.
    g.addTransform(juce::AffineTransform::scale((float) EditorLayout::pictureScale));
    g.setColour(colour);
    g.fillRect(area);
    return picture;
}

juce::Rectangle<float> regionOfCommand(EditorCommand command)
{
    // Built once and reused by every call.
    static const auto regions = makeHitRegions();
    return toFloat(findRegionOfCommand(regions, command)->bounds());
}

// A plain page with one line of text on it.
Picture lettered(juce::Colour ground, juce::Colour ink, float height)
{
    Canvas c(EditorLayout::windowWidth, EditorLayout::windowHeight, juce::Image::RGB, EditorLayout::pictureScale);
    c.g().fillAll(ground);
    c.text("LEVEL", artFont(Face::regular, height), ink, { 100.0f, 100.0f, 200.0f, 20.0f },
           juce::Justification::centredLeft);
    // The text marks become the picture's text list and its shape list stays empty; drawn below
    // does the reverse.
    auto texts = c.textMarks();
    return { "lettered.png", EditorPage::credits, 1, c.finish(), std::move(texts), {} };
}
// A plain page with one line drawing on it.
Picture drawn(juce::Colour ground, juce::Colour ink)
{
    Canvas c(EditorLayout::windowWidth, EditorLayout::windowHeight, juce::Image::RGB, EditorLayout::pictureScale);
    c.g().fillAll(ground);
    juce::Path line;
    line.startNewSubPath(100.0f, 100.0f);
    line.lineTo(200.0f, 150.0f);
    // A 1.5-unit stroke from (100,100) to (200,150), recorded as a shape mark so findShapeFaults
    // has one shape to judge against the ground.
    c.strokeShape(line, juce::PathStrokeType(1.5f), ink);
    auto shapes = c.shapeMarks();
    return { "drawn.png", EditorPage::credits, 1, c.finish(), {}, std::move(shapes) };
}
} // namespace

TEST(Legibility, TheChecksFindWhatAUserCannotRead)
{
    // The lettered cases need the faces; without them there would be no real letters to measure.
    ASSERT_TRUE(facesAreLoaded());
    const auto dark = juce::Colour(0xff202020), light = juce::Colour(0xffdddddd);
    const auto tile = regionOfCommand(CommandRows::algorithms.commandOf(Algorithm::linLog));
    const auto ring = regionOfCommand(EditorCommand::firstAttack);
    // Each case pairs a picture with the one check that should object to it. fault is a phrase the
    // single reported message must contain: the grey-on-grey text must be faulted for its ground,
    // and the 10-unit letters for their height.
    const struct
    {
        const char* what;
        Picture picture;
        // A plain function pointer, so any check taking a Picture and returning its fault messages
        // fits the table.
        juce::StringArray (*check)(const Picture&);
        const char* fault;
    } cases[] = {
        { "grey on grey", lettered(juce::Colour(0xff777777), juce::Colour(0xff999999), TextSize::label), findTextFaults,
          "on its ground" },
        { "letters too small", lettered(dark, light, 10.0f), findTextFaults, "units tall" },
        { "a faint line drawing", drawn(dark, juce::Colour(0xff484848)), findShapeFaults, "a shape" },
        { "a light strip under the white name",
          paintedOver("theme3.png", toFloat(EditorLayout::presetNameStrip).withWidth(100.0f), light),
          findNameStripFaults, "preset name" },
        { "a steel-blue outline on a tile of its own colour",
          paintedOver("theme4.png", tile.expanded(3.0f), juce::Colour(0xff4f8abf)), findHighlightFaults, "command 25" },
        { "a white ring on a light ground", paintedOver("theme2.png", ring.expanded(3.0f), light), findHighlightFaults,
          "command 6" },
        { "meter art in the column the last mask covers only in part",
          paintedOver("main.png", { 655.0f, 100.0f, 1.0f, 20.0f }, juce::Colours::white), findMeterArtFaults,
          "column 655" },
    };

    // Exactly one fault is required. A planted fault that trips nothing, or also trips a second
    // fault, fails the case and prints every message.
    for (const auto& c : cases)
    {
        const auto faults = c.check(c.picture);
        ASSERT_EQ(faults.size(), 1) << c.what << ":\n" << faults.joinIntoString("\n");
        EXPECT_TRUE(faults[0].contains(c.fault)) << c.what << ": " << faults[0];
    }
}

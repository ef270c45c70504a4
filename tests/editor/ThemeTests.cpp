#include "EditorFixture.h"

#include "editor/Background.h"
#include "editor/PictureHeader.h"
#include "editor/ThemeChoice.h"
#include "editor/ThemePictures.h"

#include <fstream>

namespace
{
namespace P = ParameterNumber;

// Every picture a window may show, stretched to the window, by file name.
struct WindowPictures
{
    std::vector<std::pair<juce::String, juce::Image>> pictures;

    WindowPictures()
    {
        for (const auto* name : pagePictureNames)
            pictures.emplace_back(name, asWindow(resourcePicture(name)));
        for (const auto& row : themeTable)
            if (row.source == ThemeSource::builtIn)
                pictures.emplace_back(row.mainPicture, asWindow(resourcePicture(row.mainPicture)));
    }

    // The picture the rendered window is nearest to, and how near.
    std::pair<juce::String, double> nearest(const juce::Image& rendered,
                                            const std::vector<juce::Rectangle<int>>& excluded) const
    {
        std::pair<juce::String, double> best { {}, 1.0e9 };
        for (const auto& [name, picture] : pictures)
            if (const auto d = meanDifference(rendered, picture, excluded); d < best.second)
                best = { name, d };
        return best;
    }
};

// The picture a theme (a theme number) shows on a page when no user files exist.
juce::String expectedPicture(int theme, EditorPage page)
{
    const auto& row = themeRow(theme - firstThemeNumber);
    if (page == EditorPage::main && row.source == ThemeSource::builtIn)
        return row.mainPicture;
    return pagePictureNames[page];
}

void useInstanceTheme(GUI& editor, int theme)
{
    editor.getSlider(P::theme).setValue(theme, juce::sendNotificationSync);
}

bool writeFile(const juce::File& file, const juce::MemoryBlock& bytes)
{
    return writeBytes(file, bytes.getData(), bytes.getSize());
}
} // namespace

// Themes 2 to 8 have a main page of their own; every other page, and every page of the base and
// of the user themes without files, shows the base theme's picture.
TEST_F(EditorTest, EveryThemeAndPageShowsItsPicture)
{
    storeSetting(themeScopeSettingKey, "instance");
    auto editor = openEditor();
    const WindowPictures pictures;

    for (int theme = firstThemeNumber; theme <= lastThemeNumber; ++theme)
    {
        useInstanceTheme(*editor, theme);
        for (const auto page : allEditorPages)
        {
            SCOPED_TRACE("theme " + std::to_string(theme) + ", page " + std::to_string(pageIndex(page)));
            processor->editorLink().publishSideChainActive(page == EditorPage::sidechain); // the page follows the input
            editor->showPage(page);
            const auto [name, difference] = pictures.nearest(renderEditor(*editor), areasOverThePicture(*editor));
            EXPECT_EQ(name, expectedPicture(theme, page));
            EXPECT_LT(difference, 0.5);
        }
    }
}

// In the global scope the stored choice decides, whatever the instance's "Theme" says; the
// instance scope follows "Theme".
TEST_F(EditorTest, TheThemeScopeDecidesWhichThemeShows)
{
    storeSetting(themeSettingKey, "7");
    setParameter(P::theme, 3.0f);
    const WindowPictures pictures;

    auto editor = openEditor();
    EXPECT_EQ(pictures.nearest(renderEditor(*editor), areasOverThePicture(*editor)).first, "theme7.png");
    editor.reset();

    storeSetting(themeScopeSettingKey, "instance");
    editor = openEditor();
    EXPECT_EQ(pictures.nearest(renderEditor(*editor), areasOverThePicture(*editor)).first, "theme3.png");
}

TEST_F(EditorTest, StoredThemeTextsSelectAClampedThemeIndex)
{
    const struct
    {
        const char* stored;
        int expectedIndex;
    } cases[] = {
        { "", 0 },    { "1", 0 },   { "9", 8 },  { "12", 11 }, { "007", 6 }, { "0", 0 },
        { "13", 11 }, { "99", 11 }, { "-3", 0 }, { "2.5", 0 }, { " 1", 0 },
    };

    auto editor = openEditor();
    EXPECT_EQ(editor->getStoredThemeIndex(), 0) << "nothing stored yet";

    for (const auto& c : cases)
    {
        storeSetting(themeSettingKey, juce::String(c.stored));
        EXPECT_EQ(editor->getStoredThemeIndex(), c.expectedIndex) << '"' << c.stored << '"';
    }
}

// The user's pictures for themes 9 to 12 fill the main page whatever their size and format; their
// other pages are the base theme's.
TEST_F(EditorTest, UserPicturesShowOnTheMainPageOfTheirTheme)
{
    const auto wide = makeTestPicture(680, 640);
    const auto large = makeTestPicture(2720, 2560);
    ASSERT_TRUE(writeFile(userPictureFile(1), encodePng(wide)));
    ASSERT_TRUE(writeFile(userPictureFile(2), encodeJpeg(large)));
    // A single red pixel, as a GIF: stretched, it paints the whole window red.
    const unsigned char redPixelGif[] = { 'G', 'I',  'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xff, 0,    0, 0,   0,
                                          0,   0x2c, 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 0x01, 0, 0x3b };
    ASSERT_TRUE(writeBytes(userPictureFile(3), redPixelGif, sizeof(redPixelGif)));

    storeSetting(themeScopeSettingKey, "instance");
    auto editor = openEditor();
    const auto knobs = areasOverThePicture(*editor);

    useInstanceTheme(*editor, 9);
    EXPECT_LT(meanDifference(renderEditor(*editor), wide, knobs), 2.0);

    useInstanceTheme(*editor, 10);
    EXPECT_LT(meanDifference(renderEditor(*editor), asWindow(large), knobs), 3.0);

    useInstanceTheme(*editor, 11);
    juce::Image red(juce::Image::RGB, 680, 640, false);
    red.clear(red.getBounds(), juce::Colours::red);
    EXPECT_LT(meanDifference(renderEditor(*editor), red, knobs), 1.0);

    useInstanceTheme(*editor, 12); // no file
    const auto baseMain = asWindow(resourcePicture("main.png"));
    EXPECT_LT(meanDifference(renderEditor(*editor), baseMain, knobs), 0.5);

    useInstanceTheme(*editor, 10);
    editor->showPage(EditorPage::settings);
    EXPECT_LT(
        meanDifference(renderEditor(*editor), asWindow(resourcePicture("settings.png")), areasOverThePicture(*editor)),
        0.5);
}

// A picture file that is broken, cut short, not a picture, or declares a size no window needs
// shows the base theme's main page, without the decoder ever seeing it (a decoder would first
// allocate the declared 100000 × 100000 pixels).
TEST_F(EditorTest, UnusableUserPicturesFallBackToTheBaseMainPage)
{
    const auto valid = encodePng(makeTestPicture(340, 320));

    auto truncated = valid;
    truncated.setSize(valid.getSize() / 2);

    // IHDR's width and height are the big-endian words at bytes 16 and 20.
    auto hugePng = valid;
    const unsigned char hundredThousand[] = { 0x00, 0x01, 0x86, 0xa0 };
    hugePng.copyFrom(hundredThousand, 16, 4);
    hugePng.copyFrom(hundredThousand, 20, 4);

    auto oversizedFile = valid;
    oversizedFile.setSize((size_t) UserPictureLimits::maximumFileBytes + 1, true);

    auto garbledPixels = valid;
    for (size_t i = 60; i < garbledPixels.getSize() - 20; i += 7)
        garbledPixels[i] = (char) (garbledPixels[i] ^ 0x5a);

    const std::string text = "these are not the pixels you are looking for";
    const struct
    {
        const char* what;
        juce::MemoryBlock bytes;
    } cases[] = {
        { "a truncated PNG", truncated },
        { "a PNG declaring 100000 x 100000 pixels", hugePng },
        { "a PNG padded beyond the file size limit", oversizedFile },
        { "a PNG with garbled pixel data", garbledPixels },
        { "a text file", juce::MemoryBlock(text.data(), text.size()) },
        { "an empty file", juce::MemoryBlock() },
    };

    const auto baseMain = asWindow(resourcePicture("main.png"));
    storeSetting(themeScopeSettingKey, "instance");
    setParameter(P::theme, 9.0f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFile(userPictureFile(1), c.bytes));
        auto editor = openEditor();
        EXPECT_LT(meanDifference(renderEditor(*editor), baseMain, areasOverThePicture(*editor)), 0.5);
    }

    userPictureFile(1).deleteFile();
    ASSERT_TRUE(userPictureFile(1).createDirectory());
    auto editor = openEditor();
    EXPECT_LT(meanDifference(renderEditor(*editor), baseMain, areasOverThePicture(*editor)), 0.5) << "a folder";
}

// A page without a picture shows the grey error screen, with its words at the top centre.
TEST(EditorBackground, AMissingPictureShowsTheGuiErrorScreen)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    juce::Image window(juce::Image::RGB, 680, 640, true);
    {
        juce::Graphics g(window);
        PageBackground().draw(g, juce::Image(), window.getBounds(), getDisplayFont());
    }

    int whitePixels = 0;
    juce::Rectangle<int> textArea;
    for (int y = 0; y < window.getHeight(); ++y)
        for (int x = 0; x < window.getWidth(); ++x)
        {
            const auto pixel = window.getPixelAt(x, y);
            if (pixel.getBrightness() > 0.9f)
            {
                ++whitePixels;
                textArea = textArea.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1) : textArea.getUnion({ x, y, 1, 1 });
            }
            else if (y > 40)
            {
                EXPECT_EQ(pixel.getARGB(), guiErrorColour) << x << ", " << y;
            }
            if (HasFailure())
                return;
        }

    EXPECT_GT(whitePixels, 50);
    EXPECT_NEAR(textArea.getCentreX(), 340, 3);
    EXPECT_LT(textArea.getY(), 10);
    EXPECT_NEAR(textArea.getHeight(), 18, 6);
    EXPECT_NEAR(textArea.getWidth(), 110, 40);
}

// Whatever the theme value, the theme list is never indexed outside its entries; a theme without
// a picture of its own for a page shows the base theme's, and only the pictures asked for are
// fetched.
TEST(EditorBackground, ThemeIndicesOutsideTheListShowTheNearestTheme)
{
    const juce::ScopedJuceInitialiser_GUI juce;

    // Every main picture is a 4 × 4 image whose blue channel is its theme's index; the base theme
    // has a settings page and no expert page.
    std::vector<juce::String> fetched;
    ThemePictures pictures(
        [&fetched](const PictureSource& source)
        {
            const juce::String name = source.kind == PictureSource::Kind::builtIn
                                          ? juce::String(source.builtInName)
                                          : "user" + juce::String(source.userFile);
            fetched.push_back(name);
            if (name == pagePictureNames[EditorPage::expert])
                return juce::Image();
            int index = 0;
            for (int i = 0; i < themeCount; ++i)
                if (const auto own = ownPictureOf(themeRow(i), EditorPage::main))
                    if ((own->kind == source.kind && own->userFile == source.userFile &&
                         (own->builtInName == nullptr || name == own->builtInName)))
                        index = i;
            juce::Image image(juce::Image::RGB, 4, 4, true);
            image.clear(image.getBounds(), juce::Colour(0xff000000u | (juce::uint32) index));
            return image;
        });

    const auto themeShown = [&](int index)
    { return (int) pictures.background(index, EditorPage::main).getPixelAt(0, 0).getARGB() & 0xff; };
    EXPECT_EQ(themeShown(-1), 0);
    EXPECT_EQ(themeShown(-2147483647 - 1), 0);
    EXPECT_EQ(themeShown(themeCount), themeCount - 1);
    EXPECT_EQ(themeShown(2147483647), themeCount - 1);
    EXPECT_EQ(themeShown(5), 5);

    EXPECT_TRUE(pictures.background(5, EditorPage::settings).isValid()) << "the base theme's page";
    EXPECT_TRUE(pictures.background(5, EditorPage::expert).isNull());

    // Each picture was fetched once, and none of a page not shown.
    pictures.background(5, EditorPage::main);
    EXPECT_EQ(std::count(fetched.begin(), fetched.end(), "theme6.png"), 1);
    EXPECT_EQ(std::count(fetched.begin(), fetched.end(), pagePictureNames[EditorPage::credits]), 0);
    EXPECT_FALSE(pictures.hasFetched(0, EditorPage::credits));
}

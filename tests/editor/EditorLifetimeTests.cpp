#include "EditorFixture.h"

#include <malloc.h>
#include <valgrind/memcheck.h>

namespace
{
// The bytes the program holds. Under valgrind its leak check counts them exactly; natively the
// allocator's figure also holds freed blocks it keeps cached per thread, a few kilobytes that come
// and go.
size_t heapInUse()
{
    if (RUNNING_ON_VALGRIND)
    {
        VALGRIND_DO_QUICK_LEAK_CHECK;
        unsigned long leaked = 0, dubious = 0, reachable = 0, suppressed = 0;
        VALGRIND_COUNT_LEAKS(leaked, dubious, reachable, suppressed);
        return leaked + dubious + reachable + suppressed;
    }
    return mallinfo2().uordblks;
}

double heapTolerance()
{
    return RUNNING_ON_VALGRIND ? 0.0 : 256.0 * 1024.0;
}

// How many editors a lifetime test opens and closes; fewer under valgrind, where each takes
// seconds.
int cycleCount()
{
    return RUNNING_ON_VALGRIND ? 2 : 8;
}
} // namespace

// Editors share the pictures they show, which stay decoded for the next editor; opening and closing
// editors one after another must then hold not one byte more, and give everything else back:
// exactly so under valgrind, which the suite runs this test under as well.
TEST_F(EditorTest, OpeningAndClosingRepeatedlyLeavesTheHeapAsItWas)
{
    storeSetting(themeScopeSettingKey, "instance");
    const auto userPicture = encodePng(makeTestPicture(680, 640));
    ASSERT_TRUE(writeBytes(userPictureFile(1), userPicture.getData(), userPicture.getSize()));

    const auto openPaintAndClose = [this]
    {
        auto editor = openEditor();
        editor->showPage(EditorPage::expert);
        renderEditor(*editor);
        editor->timerCallback();
        editor.reset();
        dispatchPendingMessages();
    };

    // The first editor fills the framework's lasting caches (fonts, desktop, look-and-feel) and the
    // pictures of the pages it shows.
    openPaintAndClose();
    openPaintAndClose();
    const auto before = heapInUse();

    const int cycles = cycleCount();
    for (int i = 0; i < cycles; ++i)
        openPaintAndClose();

    const auto after = heapInUse();
    EXPECT_LE((double) after - (double) before, heapTolerance())
        << "live heap grew from " << before << " to " << after << " bytes over " << cycles << " editors";
}

// All open editors share one display font, made from the embedded JetBrains Mono Light; when the
// last editor closes, nothing but its users' copies holds the typeface, so no font object waits
// for the module's static destructors, which run after the framework has shut down.
TEST_F(EditorTest, TheDisplayFontIsSharedAndLivesNoLongerThanItsEditors)
{
    juce::Typeface::Ptr typeface;
    {
        auto first = openEditor();
        typeface = getDisplayFont().getTypefacePtr();
        ASSERT_NE(typeface, nullptr);
        EXPECT_EQ(typeface->getName(), "JetBrains Mono");
        EXPECT_EQ(typeface->getStyle(), "Light");
        EXPECT_FLOAT_EQ(getDisplayFont().getHeight(), 14.0f);

        Processor otherInstance;
        std::unique_ptr<GUI> second(static_cast<GUI*>(otherInstance.createEditor()));
        EXPECT_EQ(getDisplayFont().getTypefacePtr(), typeface);
    }

    EXPECT_EQ(typeface->getReferenceCount(), 1) << "something else still holds the display typeface";
    EXPECT_NE(getDisplayFont().getTypefacePtr(), typeface) << "a new font is made once the old one is gone";
}

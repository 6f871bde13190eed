#include "platform/freed_memory.h"

#include <QTest>

#include <cstdlib>
#include <vector>

// The address sanitizer keeps a heap of its own (GCC and clang say so
// differently).
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif

class TestFreedMemory : public QObject
{
    Q_OBJECT

private slots:
    void freedPagesGoBack()
    {
#if !defined(__GLIBC__)
        QSKIP("only the GNU C library can be asked to give pages back");
#elif defined(UNDER_ADDRESS_SANITIZER)
        QSKIP("the address sanitizer keeps a heap of its own, which the C library cannot trim");
#else
        // Blocks in the heap's middle, a live one after them so that they
        // cannot simply shrink its end, then freed: whole free pages that
        // only a release hands back.
        std::vector<void *> blocks;
        for (int i = 0; i < 64; ++i) {
            void *block = std::malloc(32 * 1024);
            QVERIFY(block);
            // Touched, so that the pages are really there.
            static_cast<volatile char *>(block)[0] = 1;
            static_cast<volatile char *>(block)[16 * 1024] = 1;
            blocks.push_back(block);
        }
        void *after = std::malloc(64);
        for (void *block : blocks)
            std::free(block);
        QVERIFY(releaseFreedMemory());
        std::free(after);
#endif
    }
};

QTEST_GUILESS_MAIN(TestFreedMemory)
#include "tst_freed_memory.moc"

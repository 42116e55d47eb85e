// Telling our leaks from the allocations system libraries keep for good, in LeakSanitizer's
// report.
#include "platform/vazamentos/RelatorioVazamentos.h"

#include <QProcess>

#include <gtest/gtest.h>
#include <string>

using vazamentos::daBiblioteca;
using vazamentos::leRelatorio;

namespace {

// The allocator's own frame, which opens a stack. It ends in a source path and line, not in a
// module in parentheses, so the reader has to accept both forms.
const char* const kNew = "#0 0x7f3c2a0b89cf in operator new(unsigned long) "
                         "../../../../src/libsanitizer/asan/asan_new_delete.cpp:99";
const char* const kMalloc = "#0 0x7f3c2a0b89cf in __interceptor_malloc "
                            "../../../../src/libsanitizer/asan/asan_malloc_linux.cpp:69";

// Builds one leak as LeakSanitizer prints it: a header, the frames indented by four spaces, and an
// empty line to end it. The size in the header is the same for every case, as only the frames
// decide whose leak it is.
std::string bloco(std::initializer_list<const char*> quadros)
{
    std::string texto = "Direct leak of 24 byte(s) in 1 object(s) allocated from:\n";
    for (const char* quadro : quadros)
        texto += std::string("    ") + quadro + "\n";
    return texto + "\n";
}

} // namespace

// The answer depends on who asked for the memory, not on which libraries appear in the stack. The
// allocator and thin wrappers such as g_malloc, g_strdup or __vasprintf_internal are passed over,
// and the first frame after them decides. Our slot run by GLib's loop is therefore ours, although
// GLib stands further down, and a g_strdup called from nomeDoDispositivo is ours too. In the type
// system's case the deciding frame is g_hash_table_new_full, inside GLib, so the leak is the
// library's.
TEST(RelatorioVazamentos, ALeakIsALibrarysOwnOnlyWhenThatLibraryAllocatedIt)
{
    struct Caso {
        const char* nome;
        std::string relatorio;
        bool daBiblioteca;
    };
    // Some cases mark the limits of the rule. A stack that ends at a library's wrapper counts as
    // the library's, but one holding only the allocator does not, as nothing in it points to a
    // library. Frames of an unknown module do not count as ours. Qt Core's QObject constructor is
    // not excused, while QOpenGLContextPrivate::setCurrentContext in Qt Gui is, so being a Qt
    // library is not enough. Our code is recognised both by a source path and by the program's own
    // module, as in the last case.
    const Caso casos[] = {
        {"our slot, run by GLib's event loop",
         bloco({kNew, "#1 0x55d0c1 in Tela::aoTempo() /work/src/window/Tela.cpp:12",
                "#2 0x7f01 in QObject::event(QEvent*) (/lib/x86_64-linux-gnu/libQt6Core.so.6+0x1a2b)",
                "#3 0x7f02 in g_main_context_dispatch (/lib/x86_64-linux-gnu/libglib-2.0.so.0+0x5e6d8)"}),
         false},
        {"our callback, called by PulseAudio's thread",
         bloco({kMalloc, "#1 0x55d0c2 in somPronto /work/src/platform/multimedia/Som.cpp:40",
                "#2 0x7f03 in pa_mainloop_dispatch (/lib/x86_64-linux-gnu/libpulse.so.0+0x3c1e)"}),
         false},
        {"GLib's type system",
         bloco({kMalloc, "#1 0x7f04 in g_malloc (/lib/x86_64-linux-gnu/libglib-2.0.so.0+0x5e6d8)",
                "#2 0x7f05 in g_hash_table_new_full (/lib/x86_64-linux-gnu/libglib-2.0.so.0+0x44a10)",
                "#3 0x7f06 in QEventDispatcherGlib::QEventDispatcherGlib() (/lib/x86_64-linux-gnu/libQt6Core.so.6+0x2b0)"}),
         true},
        {"a GLib string our code asked for and kept",
         bloco({kMalloc, "#1 0x7f04 in g_malloc (/lib/x86_64-linux-gnu/libglib-2.0.so.0+0x5e6d8)",
                "#2 0x7f07 in g_strdup (/lib/x86_64-linux-gnu/libglib-2.0.so.0+0x7f0a)",
                "#3 0x55d0c3 in nomeDoDispositivo() /work/src/platform/media/Saida.cpp:7"}),
         false},
        {"Chromium, without symbols",
         bloco({kNew, "#1 0x7f08  (/lib/x86_64-linux-gnu/libQt6WebEngineCore.so.6+0x51c2a10)",
                "#2 0x7f09  (/lib/x86_64-linux-gnu/libQt6WebEngineCore.so.6+0x51c0000)"}),
         true},
        {"Mesa's software driver",
         bloco({"#0 0x7f0a in __interceptor_calloc ../../../../src/libsanitizer/asan/asan_malloc_linux.cpp:77",
                "#1 0x7f0b  (/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so+0x9a0b1)"}),
         true},
        {"the C library's formatting where the unwinder stopped (GLib's strings)",
         bloco({kMalloc, "#1 0x7f0d in __vasprintf_internal (/lib/x86_64-linux-gnu/libc.so.6+0x7a8b1)"}),
         true},
        {"code unloaded before the check",
         bloco({kMalloc, "#1 0x7f0f  (<unknown module>)", "#2 0x7f10  (<unknown module>)"}), true},
        {"the C library's formatting called by our code",
         bloco({kMalloc, "#1 0x7f0d in __vasprintf_internal (/lib/x86_64-linux-gnu/libc.so.6+0x7a8b1)",
                "#2 0x55d0c4 in registra /work/src/common/Registro.cpp:9"}),
         false},
        {"Qt, which is not listed", bloco({kNew, "#1 0x7f0e in QObject::QObject(QObject*) (/lib/x86_64-linux-gnu/libQt6Core.so.6+0x1a2b)"}),
         false},
        {"nothing but the allocator", bloco({kNew}), false},
        // Stacks the fast unwinder cut inside libraries without frame pointers, as the player
        // showed them at its end.
        {"GLib's wrapper where the stack ends",
         bloco({kMalloc, "#1 0x7ff104233658 in g_malloc (/lib/x86_64-linux-gnu/libglib-2.0.so.0+0x5a658)"}), true},
        {"PulseAudio's wrapper where the stack ends",
         bloco({kMalloc, "#1 0x7ff0f6d61a1e in pa_xmalloc0 (/lib/x86_64-linux-gnu/libpulse.so.0+0x3aa1e)"}), true},
        {"the C library's formatting with its source line, then a made-up frame",
         bloco({kMalloc, "#1 0x7ff10229c427 in __vasprintf_internal libio/vasprintf.c:71",
                "#2 0x3000000017  (<unknown module>)"}),
         true},
        {"Qt's current OpenGL context of a thread still running",
         bloco({kNew, "#1 0x7ff102ddd2ba in QOpenGLContextPrivate::setCurrentContext(QOpenGLContext*) "
                      "(/lib/x86_64-linux-gnu/libQt6Gui.so.6+0x3dd2ba)"}),
         true},
        {"our code seen through a wrapper",
         bloco({kMalloc, "#1 0x7f04 in g_malloc (/lib/x86_64-linux-gnu/libglib-2.0.so.0+0x5e6d8)",
                "#2 0x55d0c5 in copiaNome (/work/build/src/app/trovoview+0x1e974)"}),
         false},
    };
    for (const Caso& caso : casos) {
        const auto lidos = leRelatorio(caso.relatorio);
        // Exactly one leak must be read before front() is used: it is undefined on an empty list,
        // and a block read as two would leave the second unjudged.
        ASSERT_EQ(lidos.size(), 1u) << caso.nome;
        EXPECT_EQ(daBiblioteca(lidos.front()), caso.daBiblioteca) << caso.nome;
    }
}

TEST(RelatorioVazamentos, AReportIsReadLeakByLeakWithItsFrames)
{
    // Two leaks between the banner and the summary, neither of which may be taken for a leak or a
    // frame. The second block has three frames and other numbers in its header, so values carried
    // over from the first would show.
    const std::string relatorio =
        "=================================================================\n"
        "==4242==ERROR: LeakSanitizer: detected memory leaks\n\n"
        + bloco({kNew, "#1 0x55d0c1 in Tela::aoTempo() /work/src/window/Tela.cpp:12"})
        + "Indirect leak of 8 byte(s) in 2 object(s) allocated from:\n    " + kMalloc
        + "\n    #1 0x7f04 in g_malloc (/lib/x86_64-linux-gnu/libglib-2.0.so.0+0x5e6d8)\n"
          "    #2 0x7f05 in g_type_register_static (/lib/x86_64-linux-gnu/libgobject-2.0.so.0+0x3a00)\n\n"
          "SUMMARY: AddressSanitizer: 32 byte(s) leaked in 3 allocation(s).\n";
    const auto lidos = leRelatorio(relatorio);
    ASSERT_EQ(lidos.size(), 2u);
    // The header is kept whole, without its line break, so it can be shown as it was printed.
    EXPECT_EQ(lidos[0].cabecalho, "Direct leak of 24 byte(s) in 1 object(s) allocated from:");
    ASSERT_EQ(lidos[0].quadros.size(), 2u);
    EXPECT_EQ(lidos[0].quadros[1].funcao, "Tela::aoTempo()");
    // A frame with a source path has no module, so the field stays empty and does not receive the
    // path.
    EXPECT_EQ(lidos[0].quadros[1].modulo, "");
    EXPECT_EQ(lidos[1].cabecalho, "Indirect leak of 8 byte(s) in 2 object(s) allocated from:");
    ASSERT_EQ(lidos[1].quadros.size(), 3u);
    // Index 2 because the allocator is kept as frame 0: reading drops no frames, and passing over
    // them is left to daBiblioteca.
    EXPECT_EQ(lidos[1].quadros[2].funcao, "g_type_register_static");
    // The module is the path alone, with the offset +0x3a00 cut off.
    EXPECT_EQ(lidos[1].quadros[2].modulo, "/lib/x86_64-linux-gnu/libgobject-2.0.so.0");
    // A report of another kind of error holds no leaks and gives an empty list.
    EXPECT_TRUE(leRelatorio("==1==ERROR: AddressSanitizer: heap-use-after-free\n").empty());
}

// In a sanitizer build the programs check their leaks at exit: a leak of our own code, made
// in a timer's slot under GLib's event loop, fails the program and is shown; the same program
// without the leak ends cleanly.
TEST(VerificaVazamentos, AProgramThatLeaksUnderTheEventLoopFailsAndNamesTheLeak)
{
#if !defined(__SANITIZE_ADDRESS__)
    // GCC defines __SANITIZE_ADDRESS__ when building with AddressSanitizer. Without it the program
    // has no leak check at its end, and the leaking run would exit with 0.
    GTEST_SKIP() << "only a build with AddressSanitizer checks leaks";
#else
    // The run without the leak is the control: it shows that the failure comes from the lost
    // allocation, not from what Qt or GLib keep at exit.
    for (const bool vaza : {true, false}) {
        QProcess programa;
        // The sanitizer writes its report on the standard error, while readAll takes the standard
        // output by default; merged, both arrive in `saida`.
        programa.setProcessChannelMode(QProcess::MergedChannels);
        programa.start(QStringLiteral(PROGRAMA_QUE_VAZA), vaza ? QStringList{QStringLiteral("vaza")} : QStringList{});
        // Also false when the program could not be started, so the exit code below belongs to a
        // real run.
        ASSERT_TRUE(programa.waitForFinished(60000));
        const QString saida = QString::fromLocal8Bit(programa.readAll());
        if (vaza) {
            // The program's event loop ends with 0 in both runs; 23 is the code LeakSanitizer
            // exits with when it finds leaks.
            EXPECT_EQ(programa.exitCode(), 23) << saida.toStdString();
            // The name can appear because the function is marked noinline in the program: merged
            // into the timer's lambda, it could lose its own frame in the stack.
            EXPECT_TRUE(saida.contains(QStringLiteral("vazaNoTempo"))) << saida.toStdString();
        } else {
            EXPECT_EQ(programa.exitCode(), 0) << saida.toStdString();
        }
    }
#endif
}

// The player's event dispatch: an exception thrown by an event handler is logged and the
// application goes on with its next events.
#include "platform/forms/Aplicacao.h"
#include "platform/forms/PictureBox.h"
#include "platform/vb/VbError.h"
#include "support/MensagensGravadas.h"
#include "support/Medida.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QDir>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <cstdio>
#include <malloc.h>
#endif

using namespace forms;

namespace {

// The critical messages written while it lives.
using Registro = MensagensGravadas<QtCriticalMsg>;

} // namespace

TEST(Aplicacao, TheTestsRunInThePlayersApplication)
{
    EXPECT_NE(dynamic_cast<Aplicacao*>(QCoreApplication::instance()), nullptr);
}

// The heaps (arenas) of the C library, as it describes them; -1 where it does not.
int heapsDoProcesso()
{
#if defined(__GLIBC__)
    char* texto = nullptr;
    size_t tamanho = 0;
    FILE* saida = open_memstream(&texto, &tamanho);
    if (!saida)
        return -1;
    malloc_info(0, saida);
    std::fclose(saida);
    const int heaps = QByteArray(texto, qsizetype(tamanho)).count("<heap nr=");
    std::free(texto);
    return heaps;
#else
    return -1;
#endif
}

TEST(Aplicacao, ThreadsStartedWhileTheApplicationLivesShareAtMostTwoHeaps)
{
    PULA_SEM_HEAP_DO_GLIBC();
    // Twelve threads at once, each holding a block while the others start and allocate:
    // the C library's own choice would give each a heap of its own.
    constexpr int kFios = 12;
    std::atomic<int> prontos{0};
    std::atomic<bool> fim{false};
    std::vector<std::thread> fios;
    for (int i = 0; i < kFios; ++i)
        fios.emplace_back([&prontos, &fim] {
            std::vector<char> bloco(4096, 1);
            ++prontos;
            while (!fim)
                std::this_thread::yield();
        });
    while (prontos < kFios)
        std::this_thread::yield();
    const int heaps = heapsDoProcesso();
    fim = true;
    for (std::thread& f : fios)
        f.join();
    EXPECT_GE(heaps, 1);
    EXPECT_LE(heaps, 2);
}

// A box whose release handler fails the first time. The failure leaves the handler
// itself, as an event handler's does; a slot's own failures are caught in the slot (Qt's
// signal dispatch must not be crossed by an exception).
class CaixaQueFalha : public PictureBox {
public:
    int soltas = 0;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (++soltas == 1)
            throw vb::VbError(380, "Invalid property value");
        PictureBox::mouseReleaseEvent(event);
    }
};

TEST(Aplicacao, AClickWhoseHandlerFailsIsLoggedAndTheNextClickStillComes)
{
    Registro registro;
    CaixaQueFalha caixa;
    caixa.setGeometry(0, 0, 50, 50);
    caixa.show();
    int cliques = 0;
    QObject::connect(&caixa, &PictureBox::clicked, &caixa, [&cliques] { ++cliques; });

    QTest::mouseClick(&caixa, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(Registro::linhas.size(), 1);
    EXPECT_TRUE(Registro::linhas[0].contains("380:Invalid property value")) << Registro::linhas[0].toStdString();
    EXPECT_TRUE(Registro::linhas[0].contains("PictureBox")) << Registro::linhas[0].toStdString();
    EXPECT_EQ(cliques, 0);

    QTest::mouseClick(&caixa, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(caixa.soltas, 2);
    EXPECT_EQ(cliques, 1);
    EXPECT_EQ(Registro::linhas.size(), 1);
}

TEST(Aplicacao, AFailingTimerOrQueuedCallDoesNotStopTheEventLoop)
{
    struct Caso {
        const char* nome;
        std::function<void()> falha;
        const char* texto;
    };
    const Caso casos[] = {
        {"run-time error", [] { throw vb::VbError(5, "Invalid procedure call or argument"); },
         "5:Invalid procedure call or argument"},
        {"other exception", [] { throw std::runtime_error("out of range"); }, "out of range"},
        {"anything thrown", [] { throw 42; }, "unknown exception"},
    };
    for (const Caso& caso : casos) {
        Registro registro;
        QObject contexto;
        QTimer::singleShot(0, &contexto, caso.falha);
        bool depois = false;
        QMetaObject::invokeMethod(&contexto, [&depois] { depois = true; }, Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(depois, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(Registro::linhas.size(), 1, 5000);
        EXPECT_TRUE(Registro::linhas[0].contains(caso.texto)) << caso.nome << ": " << Registro::linhas[0].toStdString();
    }
}

TEST(Aplicacao, QtsOwnDialogsSpeakPortuguese)
{
    // The application installed Qt's Portuguese translation as it started.
    QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
    EXPECT_EQ(botoes.button(QDialogButtonBox::Open)->text().remove(QLatin1Char('&')), QStringLiteral("Abrir"));
    QFileDialog arquivos;
    arquivos.setOption(QFileDialog::DontUseNativeDialog);
    const QLabel* tipos = arquivos.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
    ASSERT_NE(tipos, nullptr);
    EXPECT_NE(tipos->text(), QStringLiteral("Files of type:"));
    // The type column of the file dialog names a folder in Portuguese too.
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("licoes")));
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(pasta.filePath(QStringLiteral("licoes")))), QStringLiteral("Pasta"));
    QFileDialog escolha(nullptr, QStringLiteral("Abrir"), pasta.path());
    escolha.setOption(QFileDialog::DontUseNativeDialog);
    escolha.setViewMode(QFileDialog::Detail);
    auto* modelo = escolha.findChild<QFileSystemModel*>();
    ASSERT_NE(modelo, nullptr);
    escolha.show();
    const QModelIndex licoes = modelo->index(pasta.filePath(QStringLiteral("licoes")), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !modelo->data(modelo->index(licoes.row(), 2, licoes.parent())).toString().isEmpty(); }, 5000));
    EXPECT_EQ(modelo->data(modelo->index(licoes.row(), 2, licoes.parent())).toString(), QStringLiteral("Pasta"));
    EXPECT_EQ(modelo->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Tipo"));
    const QString fotos = QStringLiteral(TROVO_BINARY_DIR) + "/screenshots";
    QDir().mkpath(fotos);
    EXPECT_TRUE(escolha.grab().save(fotos + "/dialogo-arquivos.png"));
    QColorDialog cor;
    cor.setOption(QColorDialog::DontUseNativeDialog);
    EXPECT_EQ(cor.windowTitle(), QCoreApplication::translate("QColorDialog", "Select Color"));
    EXPECT_NE(cor.windowTitle(), QStringLiteral("Select Color"));
}

/*
 * Gathers the places where folders can be chosen and shows them as a tree that reads the disk one
 * level at a time. UnidadesDaMaquina makes the list of roots, the constructor keeps it, and
 * AtualizaDir turns it into top-level nodes. A node carries its folder path as its key, so
 * listing, searching and the label work from the key and not from the text shown. Mouse and
 * keyboard choices meet in clicaNo, which has MudaPastas read a folder when its node has no
 * children. While AtualizaDir fills the tree, m_preenchendo keeps its own selections from being
 * taken for the user's.
 */
#include "ArvorePastas.h"

#include "platform/paths/PathMapper.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QStyle>
#include <QHeaderView>
#include <QTreeWidget>

namespace {

constexpr int kChave = Qt::UserRole;
// Tells novoNo whether children of this node go in by text or simply at the end.
constexpr int kOrdenado = Qt::UserRole + 1;

// Paths are compared as plain text below, so they must all have this form: absolute, with no "..",
// doubled slash or final slash. Only the root "/" keeps its slash.
QString limpo(const QString& pasta)
{
    return QDir::cleanPath(QDir(pasta).absolutePath());
}

QIcon figura(FiguraPasta f)
{
    QStyle* estilo = QApplication::style();
    switch (f) {
    case FiguraPasta::Pasta: {
        QIcon icone = estilo->standardIcon(QStyle::SP_DirClosedIcon);
        // The Selected mode makes Qt swap in the open folder while the node is selected, so no
        // handler has to change icons.
        icone.addPixmap(estilo->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16), QIcon::Selected);
        return icone;
    }
    case FiguraPasta::Disco:
        return estilo->standardIcon(QStyle::SP_DriveCDIcon);
    case FiguraPasta::Disquete:
        return estilo->standardIcon(QStyle::SP_DriveFDIcon);
    case FiguraPasta::Rede:
        return estilo->standardIcon(QStyle::SP_DriveNetIcon);
    // Shares the return after the switch, which also serves a value outside the enum.
    case FiguraPasta::Fixo:
        break;
    }
    return estilo->standardIcon(QStyle::SP_DriveHDIcon);
}

// Whether `pasta` is `raiz` or lies below it.
bool dentro(const QString& pasta, const QString& raiz)
{
    // The slash is added before comparing so that "/home/ana2" does not count as below
    // "/home/ana"; the root "/" already ends in one.
    return pasta == raiz || pasta.startsWith(raiz.endsWith(QLatin1Char('/')) ? raiz : raiz + QLatin1Char('/'));
}

// Below the root this gives "/tmp", not "//tmp", which would no longer match a cleaned path.
QString junta(const QString& pasta, const QString& nome)
{
    return pasta.endsWith(QLatin1Char('/')) ? pasta + nome : pasta + QLatin1Char('/') + nome;
}

} // namespace

std::vector<Unidade> UnidadesDaMaquina(const paths::PathMapper& mapa)
{
    std::vector<Unidade> unidades;
    // The home folder goes in first because AtualizaDir falls back on the first Fixo root in list
    // order.
    const QString casa = limpo(QDir::homePath());
    unidades.push_back(Unidade{casa, QStringLiteral("Pasta pessoal - ") + casa, FiguraPasta::Fixo});
    QList<QChar> letras = mapa.mappedDrives();
    if (letras.isEmpty())
        letras.push_back(QLatin1Char('C'));
    for (const QChar letra : letras) {
        const QString pasta = limpo(mapa.driveFolder(letra));
        unidades.push_back(Unidade{pasta, QString(letra) + QStringLiteral(": - ") + pasta, FiguraPasta::Fixo});
    }
    const QStringList rede{QStringLiteral("nfs"), QStringLiteral("nfs4"), QStringLiteral("cifs"),
                           QStringLiteral("smb3"), QStringLiteral("smbfs"), QStringLiteral("fuse.sshfs")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString raiz = limpo(volume.rootPath());
        const QString tipo = QString::fromLatin1(volume.fileSystemType());
        FiguraPasta f;
        // The file system type is tested before the mount folder, so a network share under /media/
        // is shown as Rede. A volume that fits no test is skipped.
        if (rede.contains(tipo))
            f = FiguraPasta::Rede;
        else if (tipo == QLatin1String("iso9660") || tipo == QLatin1String("udf"))
            f = FiguraPasta::Disco;
        else if (raiz.startsWith(QLatin1String("/media/")) || raiz.startsWith(QLatin1String("/run/media/")) ||
                 raiz.startsWith(QLatin1String("/mnt/")))
            f = FiguraPasta::Disquete;
        else
            continue;
        unidades.push_back(Unidade{raiz, volume.displayName() + QStringLiteral(" - ") + raiz, f});
    }
    return unidades;
}

ArvorePastas::ArvorePastas(QWidget* parent, std::vector<Unidade> unidades)
    : QObject(parent), m_unidades(std::move(unidades))
{
    trPasta = new QTreeWidget(parent);
    trPasta->setHeaderHidden(true);
    trPasta->setColumnCount(1);
    // A long folder name shows whole: the column takes the widest name and the tree
    // scrolls sideways, rather than cutting names with an ellipsis.
    trPasta->header()->setStretchLastSection(false);
    trPasta->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    trPasta->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Label7 = new QLabel(QStringLiteral("c:\\"), parent);
    connect(trPasta, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* no, int) { clicaNo(no); });
    // A mouse click on a new node raises both signals; the second call finds the children already
    // there, or reads an empty folder again.
    connect(trPasta, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* no, QTreeWidgetItem*) {
        if (!m_preenchendo)
            clicaNo(no);
    });
}

QString ArvorePastas::chave(const QTreeWidgetItem* no)
{
    return no ? no->data(0, kChave).toString() : QString();
}

// Searches depth first among the nodes built so far; a folder not yet listed is not found, even if
// it exists on disk. The match is exact, so the argument must be a cleaned path.
QTreeWidgetItem* ArvorePastas::no(const QString& procurada) const
{
    std::function<QTreeWidgetItem*(QTreeWidgetItem*)> busca = [&](QTreeWidgetItem* item) -> QTreeWidgetItem* {
        if (chave(item) == procurada)
            return item;
        for (int i = 0; i < item->childCount(); ++i)
            if (QTreeWidgetItem* achado = busca(item->child(i)))
                return achado;
        return nullptr;
    };
    for (int i = 0; i < trPasta->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* achado = busca(trPasta->topLevelItem(i)))
            return achado;
    return nullptr;
}

QTreeWidgetItem* ArvorePastas::novoNo(QTreeWidgetItem* pai, const QString& chaveNo, const QString& texto,
                                      FiguraPasta f, bool filhosOrdenados)
{
    auto* item = new QTreeWidgetItem(QStringList{texto});
    item->setData(0, kChave, chaveNo);
    item->setData(0, kOrdenado, filhosOrdenados);
    item->setIcon(0, figura(f));
    if (!pai) {
        trPasta->addTopLevelItem(item);
        return item;
    }
    // A parent that keeps its children sorted takes the new one at its place by text.
    int posicao = pai->childCount();
    if (pai->data(0, kOrdenado).toBool()) {
        posicao = 0;
        // Equal texts go after those present. With "alfa" and "Gama" there, "Beta" stops at
        // position 1.
        while (posicao < pai->childCount() &&
               pai->child(posicao)->text(0).compare(texto, Qt::CaseInsensitive) <= 0)
            ++posicao;
    }
    pai->insertChild(posicao, item);
    return item;
}

bool ArvorePastas::AtualizaDir(const QString& pastaProjeto)
{
    m_preenchendo = true;
    // Resets the flag on both returns; left set, it would make keyboard selection do nothing.
    const auto fim = qScopeGuard([this] { m_preenchendo = false; });
    trPasta->clear();
    QString padrao;
    if (!pastaProjeto.isEmpty() && QFileInfo(pastaProjeto).isDir())
        padrao = limpo(pastaProjeto);

    QTreeWidgetItem* primeiroFixo = nullptr;
    QTreeWidgetItem* raizPadrao = nullptr;
    // The longest matching root wins: for "/home/ana/notas", "/home/ana" (9 characters) beats "/"
    // (1). On a tie the first stays.
    qsizetype melhor = -1;
    for (const Unidade& u : m_unidades) {
        QTreeWidgetItem* item = novoNo(nullptr, u.caminho, u.texto, u.figura, true);
        if (!primeiroFixo && u.figura == FiguraPasta::Fixo)
            primeiroFixo = item;
        // The root that holds the project's folder most closely.
        if (!padrao.isEmpty() && dentro(padrao, u.caminho) && u.caminho.size() > melhor) {
            raizPadrao = item;
            melhor = u.caminho.size();
        }
    }
    // Sorting moves the items without remaking them, so the two pointers chosen above stay valid.
    trPasta->sortItems(0, Qt::AscendingOrder);

    if (raizPadrao) {
        // The chain of folders from the root down to the project's folder, in the order
        // built; its end is selected, listed, shown, and the tree takes no more input.
        QTreeWidgetItem* atual = raizPadrao;
        // With root "/home/ana" and folder "/home/ana/notas/a", the rest "/notas/a" gives the
        // nodes "notas" and "a". When the folder is the root itself, nothing is added.
        const QString resto = padrao.mid(chave(raizPadrao).size());
        for (const QString& nome : resto.split(QLatin1Char('/'), Qt::SkipEmptyParts))
            atual = novoNo(atual, junta(chave(atual), nome), nome, FiguraPasta::Pasta, false);
        trPasta->setCurrentItem(atual);
        for (QTreeWidgetItem* pai = atual->parent(); pai; pai = pai->parent())
            pai->setExpanded(true);
        // The selection signal was ignored because of the flag, so listing and label are done by
        // hand here.
        MudaPastas(atual);
        Label7->setText(chave(atual));
        trPasta->setEnabled(false);
        return true;
    }
    // This root is selected but not listed; its folders are read at the first click.
    if (primeiroFixo) {
        trPasta->setCurrentItem(primeiroFixo);
        Label7->setText(chave(primeiroFixo));
    }
    return false;
}

// Adds without looking for children already there, so a second call on a listed node would double
// them. Both callers pass a node without children.
void ArvorePastas::MudaPastas(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QString pasta = chave(item);
    const QStringList nomes =
        QDir(pasta).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& nome : nomes)
        novoNo(item, junta(pasta, nome), nome, FiguraPasta::Pasta, true);
}

void ArvorePastas::clicaNo(QTreeWidgetItem* item)
{
    // The node is null when the tree loses its current item.
    if (!item || !trPasta->isEnabled())
        return;
    if (item->childCount() == 0)
        MudaPastas(item);
    Label7->setText(chave(item));
}

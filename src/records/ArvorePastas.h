#pragma once
// The folder tree of the user windows: the places of this machine where grade files may
// go (the folders the drive letters stand for, the home folder, mounted removable, optical
// and network volumes), each folder's sub-folders read only when it is clicked, and the
// label that shows the chosen folder. When the project's grades folder exists, the tree
// opens itself down to it, selects it and is locked.
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace paths {
class PathMapper;
}

// The pictures of the nodes.
enum class FiguraPasta {
    Pasta = 1,      // a folder (open while selected)
    Disco = 3,      // an optical disc
    Disquete = 4,   // a removable disk
    Fixo = 5,       // a fixed disk
    Rede = 6,       // a network volume
};

// A root of the tree.
struct Unidade {
    QString caminho;  // its folder; the node's key
    QString texto;    // what the node reads
    FiguraPasta figura = FiguraPasta::Fixo;
};

// The roots of this machine: the home folder, the folder of each mapped drive letter (or
// the root of the file system when none is mapped), and the mounted removable, optical and
// network volumes. The home folder is the first fixed one.
std::vector<Unidade> UnidadesDaMaquina(const paths::PathMapper& mapa);

class ArvorePastas : public QObject {
    Q_OBJECT
public:
    ArvorePastas(QWidget* parent, std::vector<Unidade> unidades);

    QTreeWidget* trPasta;
    QLabel* Label7; // the chosen folder

    // AtualizaDir: fills the tree afresh. With `pastaProjeto` naming an existing folder
    // inside one of the roots, builds the chain of folders down to it, selects it, lists
    // its sub-folders, shows it in Label7 and locks the tree: true. Otherwise selects the
    // first fixed root, shows it in Label7 and leaves the tree open: false.
    bool AtualizaDir(const QString& pastaProjeto);

    // MudaPastas: lists the sub-folders of a node's folder under it (hidden ones included);
    // a folder that cannot be read lists nothing.
    void MudaPastas(QTreeWidgetItem* no);

    // The node whose key is the folder; null when there is none.
    QTreeWidgetItem* no(const QString& chave) const;
    static QString chave(const QTreeWidgetItem* no);

    // trPasta_NodeClick: lists a node without children, and shows its folder in Label7. A
    // node selected with the keyboard is taken as a clicked one.
    void clicaNo(QTreeWidgetItem* no);

private:
    QTreeWidgetItem* novoNo(QTreeWidgetItem* pai, const QString& chave, const QString& texto, FiguraPasta figura,
                            bool filhosOrdenados);
    std::vector<Unidade> m_unidades;
    bool m_preenchendo = false; // AtualizaDir chooses the node itself
};

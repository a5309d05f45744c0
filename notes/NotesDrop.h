#pragma once
// Data dragged onto the figure: whether it is taken, and the drop proposal that the
// drag-and-drop dialog offers to file. Drops are MIME data: local files in text/uri-list,
// pictures (image/*; metafiles as image/x-emf and image/x-wmf), text/html, web addresses
// (text/x-moz-url, _NETSCAPE_URL, a URL that is not a local file) and text/plain.
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>

class QMimeData;

namespace notes {

struct DropProposal {
  // The dropped paths (in their order), or the one bare name of a file this drop stored in
  // the notes folder (DontNeedCopy), or nothing.
  QStringList Files;
  QString SrcURL;         // the web address of the drop or of its page
  bool CanLink = false;   // the source allows a link, or the drop is a web address
  bool DontNeedCopy = false;
  bool Multiples = false;  // two or more paths
  bool WithFlds = false;   // a folder is among the paths
  QString NoteText;
  bool IsOnlyURL = false;
};

// The action to show while Data hovers over the figure: files and web addresses are
// copied (or linked when the source allows only that); text, HTML and pictures only copied.
Qt::DropAction CanAcceptDrop(const QMimeData& Data, Qt::DropActions Offered);

// The proposal for dropped data; pictures and HTML pieces are stored in NotesFolder at
// once (SavePicture writes a bitmap file). False when the drop holds nothing usable.
bool BuildDropProposal(const QMimeData& Data, bool CanLink, const QString& NotesFolder,
                       const std::function<bool(const QString& Path)>& SavePicture, DropProposal& Out);

// Data dropped on the figure: builds the proposal and opens the drag-and-drop dialog.
bool ProcessDrop(const QMimeData& Data, bool CanLink);

// The value of a key ("SourceURL:") in an HTML clipboard header, "" when missing: the rule
// by which the named readers of the "HTML Format" header find the page address and the
// fragment. The desktop's drops carry their HTML without that header, so the program does
// not call it.
QString GetHtmlHeaderValue(const QString& Header, const QString& Key);

}  // namespace notes

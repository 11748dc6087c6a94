/*
 * Reads the update feed's XML as a stream and returns its usable releases in feed order. parse()
 * forwards each token to a delegate, which gathers text in one buffer and fills a draft for the
 * current item. When the item closes, the draft becomes a release or is dropped. An XML error
 * anywhere replaces the whole result.
 */
#include "update/UpdateFeedParser.h"

#include "update/FeedDate.h"

#include <QXmlStreamReader>
#include <utility>

namespace tembrel {

namespace {

// Release notes are split at line feeds only; a CR LF pair stays inside its line, as the
// feeds written so far expect.
QStringList splitReleaseNotes(const QString& text) {
    QStringList notes;
    qsizetype start = 0;
    // Runs one step past the last character so that a final line without a line feed is kept.
    // "a\nb\r\nc" gives two notes, "a" and "b\r\nc".
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool atEnd = i == text.size();
        const bool lineFeed =
            !atEnd && text.at(i) == QLatin1Char('\n') && !(i > 0 && text.at(i - 1) == QLatin1Char('\r'));
        if (!atEnd && !lineFeed)
            continue;
        const QString note = text.mid(start, i - start).trimmed();
        if (!note.isEmpty())
            notes.append(note);
        start = i + 1;
    }
    return notes;
}

// An attribute that is present but empty counts as absent, so callers move on to their next
// choice.
std::optional<QString> nonEmptyAttribute(const QXmlStreamAttributes& attributes, QStringView name) {
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.qualifiedName() == name && !attribute.value().isEmpty())
            return attribute.value().toString();
    }
    return std::nullopt;
}

// Only a web page can be opened for the user: a javascript:, file: or relative address makes
// the item unusable, so it must not announce a release.
bool isDownloadPage(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"https" || scheme == u"http") && !url.host().isEmpty();
}

// Collects one draft per <item> and keeps the drafts that have an address and a version.
class FeedParserDelegate {
public:
    void startElement(QStringView name, const QXmlStreamAttributes& attributes) {
        // Text before a child element is discarded, so a field keeps only what follows its last
        // child: "A<b>x</b>B" in a title leaves "B".
        m_buffer.clear();
        if (name == u"item")
            m_draft = Draft();
        else if (name == u"enclosure")
            applyEnclosure(attributes);
    }

    // Appends because the reader may deliver one element's text in several pieces.
    void characters(QStringView text) { m_buffer.append(text); }

    void endElement(QStringView name) {
        // Without a draft the element lies outside any item, so the channel's own title is
        // ignored. If a field is repeated the last one wins, and an unreadable date leaves
        // publishedAt unset without losing the item.
        if (m_draft) {
            if (name == u"title")
                m_draft->title = m_buffer.trimmed();
            else if (name == u"pubDate")
                m_draft->publishedAt = parseFeedDate(m_buffer.trimmed());
            else if (name == u"sparkle:releaseNotes")
                m_draft->releaseNotes = splitReleaseNotes(m_buffer);
        }
        if (name == u"item")
            finishItem();
        m_buffer.clear();
    }

    UpdateFeedItems takeItems() { return std::move(m_items); }

private:
    // The optional fields separate what the feed left out from what it gave, which finishItem()
    // relies on for its fallbacks.
    struct Draft {
        std::optional<QString> title;
        std::optional<QDateTime> publishedAt;
        QStringList releaseNotes;
        std::optional<QUrl> downloadURL;
        std::optional<QString> version;
        std::optional<QString> build;
    };

    void applyEnclosure(const QXmlStreamAttributes& attributes) {
        if (!m_draft)
            return;
        // With several enclosures, a later one replaces only what it supplies; an unusable address
        // leaves an earlier good one in place.
        if (attributes.hasAttribute(QStringLiteral("url"))) {
            const QUrl url(attributes.value(QStringLiteral("url")).toString(), QUrl::StrictMode);
            if (isDownloadPage(url))
                m_draft->downloadURL = url;
        }
        const std::optional<QString> shortVersion =
            nonEmptyAttribute(attributes, u"sparkle:shortVersionString");
        const std::optional<QString> build = nonEmptyAttribute(attributes, u"sparkle:version");
        // A short version "1.2" with build "45" gives version "1.2" and build "45". With the build
        // alone, "45" serves as both.
        if (shortVersion)
            m_draft->version = shortVersion;
        else if (build)
            m_draft->version = build;
        if (build)
            m_draft->build = build;
    }

    void finishItem() {
        // Clears the current draft on every path, so elements between items cannot alter a
        // finished one.
        std::optional<Draft> draft = std::exchange(m_draft, std::nullopt);
        if (!draft || !draft->downloadURL)
            return;
        // A present but empty version does not fall back to the title.
        const QString version = draft->version.value_or(draft->title.value_or(QString()));
        // With no version attribute the title stands in, so this drops an item that has neither.
        if (version.isEmpty())
            return;
        m_items.append(UpdateFeedItem{version, draft->build, draft->releaseNotes, *draft->downloadURL,
                                      draft->publishedAt});
    }

    UpdateFeedItems m_items;
    std::optional<Draft> m_draft;
    QString m_buffer;
};

} // namespace

UpdateFeedParser::Result UpdateFeedParser::parse(const QByteArray& data) {
    FeedParserDelegate delegate;
    QXmlStreamReader reader(data);
    // Names are matched as written, prefix included, so "sparkle:version" is found whether or not
    // the feed declares that prefix.
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            delegate.startElement(reader.qualifiedName(), reader.attributes());
            break;
        case QXmlStreamReader::EndElement:
            delegate.endElement(reader.qualifiedName());
            break;
        case QXmlStreamReader::Characters:
            delegate.characters(reader.text());
            break;
        default:
            break;
        }
    }
    // Items read before the error are discarded, so a feed cut off halfway yields no releases.
    if (reader.hasError()) {
        const QString description = reader.errorString();
        return UpdateFeedError::malformed(description.isEmpty() ? QStringLiteral("XML 解析失败")
                                                                : description);
    }
    // The list may be empty; it is left to the caller to treat that as an error.
    return delegate.takeItems();
}

} // namespace tembrel

#include "app/frmPlayer.h"
#include "fakes/FakeMediaService.h"
#include "fakes/FakeServices.h"
#include "fakes/FakeStreamer.h"
#include "insert/frmPlayer2.h"
#include "platform/AppServices.h"
#include "platform/IniSettingsStore.h"
#include "platform/MixerDevice.h"
#include "platform/SimulatedTime.h"
#include "playlist/PlaylistModel.h"
#include "stream/frmStreaming.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavlo;
using namespace tavlo::test;

namespace {

const QString kApp = QStringLiteral("TAVLO Broadcast");
const QString kSection = QStringLiteral("Streaming");

// The music and insert windows on fake media and simulated time, streaming
// through a fake; settings in memory unless a test gives a file.
struct StreamRig {
    explicit StreamRig(SettingsStore* store = nullptr) : settings(store ? *store : memory) {}
    SimulatedTime time{QDateTime(QDate(2026, 1, 5), QTime(12, 0))};
    FakeMediaService media{time};
    FakeRandom random;
    MemorySettingsStore memory;
    SettingsStore& settings;
    FakeDialogs dialogs;
    NullMixerDevice mixer;
    FakeStreamer streamer;
    AppServices services{media,        time,    time,         random, settings, dialogs, mixer, noUiEvents(),
                         noScreen(),   noShell(), noLoudness(), streamer};
    frmPlayer w{services};
    frmPlayer2 ins{services, w};

    void fill(frmStreaming& d, const QString& password)
    {
        d.txtServer->setText(QStringLiteral("radio.example.org"));
        d.txtPort->setText(QStringLiteral("8010"));
        d.txtMount->setText(QStringLiteral("night"));
        d.txtUser->setText(QStringLiteral("dj"));
        d.txtPassword->setText(password);
        d.cboBitrate->setListIndex(static_cast<int>(d.cboBitrate->items().indexOf(QStringLiteral("192"))));
        d.chkEnabled->setValue(1);
    }
};

}  // namespace

TEST(frmStreaming, OkSavesStartsAndShowsTheStatusWithoutThePassword)
{
    qunsetenv("TAVLO_STREAM_PASSWORD");
    StreamRig r;
    r.w.setInsertWindow(r.ins);
    r.w.Form_Load();
    EXPECT_TRUE(r.streamer.starts.empty()) << "off until switched on";
    frmStreaming& d = r.w.streaming;
    r.w.mnuStreaming->onClick();
    EXPECT_TRUE(d.isVisible());
    r.fill(d, QStringLiteral("s3cret"));
    d.cmdOk->press();

    ASSERT_EQ(r.streamer.starts.size(), 1u);
    const StreamTarget& t = r.streamer.starts.back();
    EXPECT_EQ(std::tuple(t.host, t.port, t.mount, t.user, t.password, t.bitrate),
              std::tuple(QStringLiteral("radio.example.org"), 8010, QStringLiteral("/night"), QStringLiteral("dj"),
                         QStringLiteral("s3cret"), 192));
    EXPECT_FALSE(d.isVisible());

    // The music window follows the service's status within a second.
    EXPECT_EQ(r.w.lblStreaming->text(), QStringLiteral("Streaming: connecting to radio.example.org:8010/night"));
    r.streamer.setStatus(StreamState::Reconnecting, QStringLiteral("Streaming: reconnecting in 2 s (login refused)"));
    r.time.advance(1000);
    EXPECT_EQ(r.w.lblStreaming->text(), QStringLiteral("Streaming: reconnecting in 2 s (login refused)"));
    EXPECT_FALSE(r.w.lblStreaming->text().contains(QStringLiteral("s3cret")));

    // A bad port keeps the dialog open and the stream as it was.
    r.w.mnuStreaming->onClick();
    d.txtPort->setText(QStringLiteral("80000"));
    d.cmdOk->press();
    EXPECT_EQ(r.dialogs.informed.size(), 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(r.streamer.starts.size(), 1u);

    // Switched off: stopped, and the window says so.
    d.txtPort->setText(QStringLiteral("8010"));
    d.chkEnabled->setValue(0);
    d.cmdOk->press();
    EXPECT_EQ(r.streamer.stops, 1);
    EXPECT_EQ(r.w.lblStreaming->text(), QStringLiteral("Streaming: off"));

    // Next start, switched on in the settings: on again, the environment's password winning.
    r.memory.values.insert(kApp + QLatin1Char('|') + kSection + QStringLiteral("|Enabled"), QStringLiteral("1"));
    qputenv("TAVLO_STREAM_PASSWORD", "fromenv");
    StreamRig again;
    again.memory.values = r.memory.values;
    again.w.Form_Load();
    qunsetenv("TAVLO_STREAM_PASSWORD");
    ASSERT_EQ(again.streamer.starts.size(), 1u);
    EXPECT_EQ(std::tuple(again.streamer.starts.back().password, again.streamer.starts.back().mount, again.streamer.starts.back().bitrate),
              std::tuple(QStringLiteral("fromenv"), QStringLiteral("/night"), 192));
}

TEST(frmStreaming, MusicSongStartsTitleTheStreamInsertsDoNot)
{
    StreamRig r;
    r.w.setInsertWindow(r.ins);
    r.w.Form_Load();
    for (const QString& name : {QStringLiteral("First"), QStringLiteral("Second")}) {
        const QString path = QStringLiteral("/music/") + name + QStringLiteral(".mp3");
        r.media.addFile(path, 30);
        r.w.AddFileToList(path, 0, *r.w.lstClipList);
    }
    r.w.lstClipList->setText(1, ColArtist, QStringLiteral("Ærø Band"));
    r.media.addFile(QStringLiteral("/ads/Jingle.mp3"), 5);
    r.ins.AddFileToList(QStringLiteral("/ads/Jingle.mp3"), 0, *r.ins.lstClipList);

    r.w.btnPlay_Click();
    EXPECT_EQ(r.streamer.titles, QStringList{QStringLiteral("Ærø Band - First")});
    r.ins.btnPlay_Click();
    r.time.advance(40000);  // the first song ends, the second starts
    EXPECT_EQ(r.streamer.titles, (QStringList{QStringLiteral("Ærø Band - First"), QStringLiteral("Second")}));

    EXPECT_EQ(frmStreaming::streamTitle(QString(), QString(), QStringLiteral("C:\\Ads\\Spot 1.mp3")),
              QStringLiteral("Spot 1"));
}

TEST(frmStreaming, PasswordMakesTheSettingsFileOwnerOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/tavlo.ini"));
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    {
        IniSettingsStore store(path);
        StreamRig r(&store);
        r.fill(r.w.streaming, QString());
        r.w.streaming.cmdOk->press();
        store.flush();
        r.fill(r.w.streaming, QStringLiteral("s3cret"));
        r.w.streaming.cmdOk->press();
        EXPECT_EQ(QFile::permissions(path) & others, 0);
        // Later writes keep it so.
        store.save(kApp, QStringLiteral("Window"), QStringLiteral("Top"), QStringLiteral("100"));
        store.flush();
        EXPECT_EQ(QFile::permissions(path) & (ownerOnly | others), ownerOnly);
    }
    IniSettingsStore reread(path);
    EXPECT_EQ(reread.get(kApp, kSection, QStringLiteral("Password"), QString()), QStringLiteral("s3cret"));
}

TEST(StreamTarget, ReadsTheCommandLinesAddressAndNeverEchoesAPassword)
{
    StreamTarget t;
    EXPECT_TRUE(StreamTarget::fromUrl(QStringLiteral("icecast://dj@radio.example.org:8010/night"), t).isEmpty());
    EXPECT_EQ(std::pair(t.displayText(), t.user), std::pair(QStringLiteral("radio.example.org:8010/night"), QStringLiteral("dj")));
    StreamTarget d;  // what the address leaves out
    EXPECT_TRUE(StreamTarget::fromUrl(QStringLiteral("icecast://10.0.0.5"), d).isEmpty());
    EXPECT_EQ(std::pair(d.displayText(), d.user), std::pair(QStringLiteral("10.0.0.5:8000/live"), QStringLiteral("source")));
    for (const char* bad : {"http://u:hush@host/live", "icecast://u:hush@host/live", "icecast://host:0/live"}) {
        const QString why = StreamTarget::fromUrl(QLatin1String(bad), t);
        EXPECT_FALSE(why.isEmpty()) << bad;
        EXPECT_FALSE(why.contains(QStringLiteral("hush"))) << why.toStdString();
    }
}

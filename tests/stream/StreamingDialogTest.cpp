#include "app/Station.h"
#include "fakes/TestText.h"
#include "fakes/FakeMediaService.h"
#include "fakes/FakeServices.h"
#include "fakes/FakeStreamer.h"
#include "fakes/TestFolderReader.h"
#include "platform/AppServices.h"
#include "platform/IniSettingsStore.h"
#include "platform/MixerDevice.h"
#include "platform/SimulatedTime.h"
#include "playlist/PlaylistModel.h"
#include "stream/StreamingDialog.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavlo;
using namespace tavlo::test;

namespace {


// The station on fake media and simulated time, streaming through a fake;
// settings in memory unless a test gives a store.
struct StreamRig {
    explicit StreamRig(SettingsStore* store = nullptr) : settings(store ? *store : memory) { station.start(); }
    SimulatedTime time{QDateTime(QDate(2026, 1, 5), QTime(12, 0))};
    FakeMediaService media{time};
    FakeRandom random;
    MemorySettingsStore memory;
    SettingsStore& settings;
    FakeDialogs dialogs;
    NullMixerDevice mixer;
    FakeStreamer streamer;
    AppServices services{media,      time,      time,         random, settings, dialogs, mixer, noUiEvents(),
                         noScreen(), noShell(), noLoudness(), streamer};
    FakeHttpClient http;
    TestFolderReader folders;
    Station station{services, http, folders};
    MusicWindow& w = station.music();
    InsertWindow& ins = station.insert();
};

}  // namespace

TEST(StreamingDialog, OkSavesToAnOwnerOnlyFileStartsAndShowsTheStatusWithoutThePassword)
{
    qunsetenv("TAVLO_STREAM_PASSWORD");
    QTemporaryDir dir;
    const QString path = dir.filePath(s("sub/tavlo.ini"));
    {
        IniSettingsStore store(path);
        StreamRig r(&store);  // off until switched on
        StreamingDialog& d = r.w.streaming;
        r.w.streamingItem->onClick();
        d.serverBox->setText(s("radio.example.org"));
        d.mountBox->setText(s("night"));
        d.userBox->setText(s("dj"));
        d.passwordBox->setText(s("s3cret"));
        d.bitrateBox->setListIndex(static_cast<int>(d.bitrateBox->items().indexOf(s("192"))));
        d.enabledCheck->setValue(1);
        // A bad port keeps the dialog open and the stream off.
        d.portBox->setText(s("80000"));
        d.okButton->press();
        EXPECT_EQ(std::tuple(r.dialogs.informed.size(), d.isVisible(), r.streamer.starts.size()), std::tuple(1, true, 0u));
        d.portBox->setText(s("8010"));
        d.okButton->press();
        ASSERT_EQ(std::pair(r.streamer.starts.size(), d.isVisible()), std::pair(std::size_t{1}, false));
        const StreamTarget& t = r.streamer.starts.back();
        EXPECT_EQ(std::tuple(t.host, t.port, t.mount, t.user, t.password, t.bitrate),
                  std::tuple(s("radio.example.org"), 8010, s("/night"), s("dj"), s("s3cret"), 192));

        // The music window follows the service's status within a second.
        EXPECT_EQ(r.w.streamingStatusLabel->text(), s("Streaming: connecting to radio.example.org:8010/night"));
        r.streamer.setStatus(StreamState::Reconnecting, s("Streaming: reconnecting in 2 s (login refused)"));
        r.time.advance(1000);
        EXPECT_EQ(r.w.streamingStatusLabel->text(), s("Streaming: reconnecting in 2 s (login refused)"));

        // Owner only (0x0F00, the "user" bits, repeat the owner's), and later writes keep it so.
        store.save(s("TAVLO Broadcast"), s("Window"), s("Top"), s("100"));
        store.flush();
        EXPECT_EQ(QFile::permissions(path) & 0xF0FF, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // Next start, from the file: on again, the environment's password winning.
    qputenv("TAVLO_STREAM_PASSWORD", "fromenv");
    IniSettingsStore store(path);
    StreamRig again(&store);
    qunsetenv("TAVLO_STREAM_PASSWORD");
    ASSERT_EQ(again.streamer.starts.size(), 1u);
    const StreamTarget& t = again.streamer.starts.back();
    EXPECT_EQ(std::tuple(t.password, t.host, t.port, t.mount, t.bitrate), std::tuple(s("fromenv"), s("radio.example.org"), 8010, s("/night"), 192));
    EXPECT_EQ(store.get(s("TAVLO Broadcast"), s("Streaming"), s("Password"), QString()), s("s3cret"));

    // Switched off: stopped, and the window says so.
    again.w.streamingItem->onClick();
    again.w.streaming.enabledCheck->setValue(0);
    again.w.streaming.okButton->press();
    EXPECT_EQ(std::pair(again.streamer.stops, again.w.streamingStatusLabel->text()), std::pair(1, s("Streaming: off")));
}

TEST(StreamingDialog, MusicSongStartsTitleTheStreamInsertsDoNot)
{
    StreamRig r;
    for (const char* name : {"/music/First.mp3", "/music/Second.mp3"}) {
        r.media.addFile(s(name), 30);
        r.w.addFileToList(s(name), 0, *r.w.clipList);
    }
    r.w.clipList->setText(1, ColArtist, s("Ærø Band"));
    r.media.addFile(s("/ads/Jingle.mp3"), 5);
    r.ins.addFileToList(s("/ads/Jingle.mp3"), 0, *r.ins.clipList);

    r.w.play();
    r.ins.play();
    r.time.advance(40000);  // the first song ends, the second starts
    EXPECT_EQ(r.streamer.titles, (QStringList{s("Ærø Band - First"), s("Second")}));
    EXPECT_EQ(StreamingDialog::streamTitle(QString(), QString(), s("C:\\Ads\\Spot 1.mp3")), s("Spot 1"));
}

TEST(StreamTarget, ReadsTheCommandLinesAddressAndNeverEchoesAPassword)
{
    StreamTarget t;
    EXPECT_TRUE(StreamTarget::fromUrl(s("icecast://dj@radio.example.org:8010/night"), t).isEmpty());
    EXPECT_EQ(std::pair(t.displayText(), t.user), std::pair(s("radio.example.org:8010/night"), s("dj")));
    StreamTarget d;  // what the address leaves out
    EXPECT_TRUE(StreamTarget::fromUrl(s("icecast://10.0.0.5"), d).isEmpty());
    EXPECT_EQ(std::pair(d.displayText(), d.user), std::pair(s("10.0.0.5:8000/live"), s("source")));
    for (const char* bad : {"http://u:hush@host/live", "icecast://u:hush@host/live", "icecast://host:0/live"}) {
        const QString why = StreamTarget::fromUrl(QLatin1String(bad), t);
        EXPECT_FALSE(why.isEmpty()) << bad;
        EXPECT_FALSE(why.contains(s("hush"))) << why.toStdString();
    }
}

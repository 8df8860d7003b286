// A print server that takes the connection and never answers (a stopped one): the question waits
// its bound with the windows greyed, and is not asked again for a while.
#include <string>

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wx/frame.h>

#include "controls/Printing.h"
#include "controls/printing/PrinterLookup.h"
#include "support/TempFolder.h"

namespace
{
// Listens on a socket of its own and never takes a connection: the connection is made (the
// system keeps it waiting), and no request is ever answered.
class CSilentPrintServer
{
public:
    explicit CSilentPrintServer(const std::string& path) : m_path(path)
    {
        m_socket = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        m_path.copy(address.sun_path, sizeof(address.sun_path) - 1);
        m_listening = m_socket >= 0 && bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                      listen(m_socket, 64) == 0;
    }
    ~CSilentPrintServer()
    {
        if (m_socket >= 0)
            close(m_socket);
        unlink(m_path.c_str());
    }
    CSilentPrintServer(const CSilentPrintServer&) = delete;
    CSilentPrintServer& operator=(const CSilentPrintServer&) = delete;

    bool IsListening() const { return m_listening; }

private:
    std::string m_path;
    int m_socket = -1;
    bool m_listening = false;
};

class PrinterSilenceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.IsListening());
        g_object_get(gtk_settings_get_default(), "gtk-print-backends", &backends, nullptr);
        g_object_set(gtk_settings_get_default(), "gtk-print-backends", "cups", nullptr);
        cupsSetServer(socketPath.c_str());
        ForgetUnansweredQuestions();
        frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("任务"));
        frame->Show();
    }

    void TearDown() override
    {
        frame->Destroy();
        ForgetUnansweredQuestions();
        cupsSetServer(nullptr);
        g_object_set(gtk_settings_get_default(), "gtk-print-backends", backends, nullptr);
        g_free(backends);
    }

    // Asks whether there is a printer while a timer looks at the window: whether the main loop ran
    // for the printing system with the window greyed (the question was asked), and whether the
    // system listed its printers in time.
    struct CAsked
    {
        bool asked = false;
        bool listed = true;
    };
    CAsked AskForAPrinter()
    {
        CAsked result;
        struct CLook
        {
            wxFrame* frame;
            bool greyed = false;
        } look{frame};
        const guint timer = g_timeout_add(
            50,
            [](gpointer data) -> gboolean {
                auto seen = static_cast<CLook*>(data);
                if (!seen->frame->IsEnabled())
                    seen->greyed = true;
                return G_SOURCE_CONTINUE;
            },
            &look);
        EXPECT_FALSE(HasRealPrinter(&result.listed));
        g_source_remove(timer);
        result.asked = look.greyed;
        return result;
    }

    CTempFolder folder;
    const std::string socketPath = folder.File("cups.sock");
    CSilentPrintServer server{socketPath};
    gchar* backends = nullptr;
    wxFrame* frame = nullptr;
};

TEST_F(PrinterSilenceTest, AServerThatDoesNotAnswerIsAskedOnceAndThenRemembered)
{
    const CAsked first = AskForAPrinter();
    EXPECT_TRUE(first.asked) << "the window was not greyed while the server was asked";
    EXPECT_FALSE(first.listed);
    EXPECT_TRUE(frame->IsEnabled());
    // Within the memory the answer is known: no wait, nothing greyed.
    const CAsked second = AskForAPrinter();
    EXPECT_FALSE(second.asked) << "the server that did not answer was asked again at once";
    EXPECT_FALSE(second.listed);
    EXPECT_FALSE(FindPrintDestination("").has_value());
}
}  // namespace

#pragma once
// The Desk: everything the core asks of a front end, by role. The window and the command line
// implement every role in one class; a test fake implements only the roles its code under test
// takes.
#include "base/message_pump.h"
#include "base/platform_services.h"
#include "base/progress_view.h"
#include "base/user_messages.h"
#include "export/export_dialogs.h"
#include "instruments/info_board.h"

namespace zemat {

class Desk : public UserMessages,
             public ProgressView,
             public InfoBoard,
             public ExportDialogs,
             public PlatformServices,
             public MessagePump {};

}  // namespace zemat

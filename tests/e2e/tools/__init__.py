"""One flow for each tool window, named after the window's file
(tools/date/age.cpp's is age.py): its flow(session) is handed a running
program (see flows.py, whose FLOWS lists each on its desktops)."""

"""Runs Orca (/usr/bin/orca, with the arguments given) for a test:

- its debug log is written line by line: Orca leaves the file buffered,
  and the last things it spoke would sit in the buffer until more comes;
- it runs beside any other Orca of the same user (another test, a user's
  own), on the test's private bus: Orca refuses to start next to one, and
  its --replace would kill every other Orca of the user. It keeps its
  process name, so no Orca's --replace kills it either."""
import runpy
import sys

sys.path.insert(1, "/usr/lib/python3/dist-packages")
from orca import debug  # noqa: E402

_println = debug.println


def println(*args, **kwargs):
    _println(*args, **kwargs)
    if debug.debugFile:
        debug.debugFile.flush()


debug.println = println
sys.argv = ["orca"] + [a for a in sys.argv[1:] if a not in ("-r", "--replace")]
main = runpy.run_path("/usr/bin/orca", run_name="orca_script")["main"]
# run_path hands back a copy of the script's globals; main() reads these.
main.__globals__["otherOrcas"] = lambda: []
main.__globals__["setProcessName"] = lambda name: None
sys.exit(main())

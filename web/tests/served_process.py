"""A server the browser check starts as a process of its own, stopped when the
check leaves the `with` block that holds it (or by stop(), to test offline)."""
WAIT = 15  # seconds a server may take to stop on a slow machine


class ServedProcess:
    process = None

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=WAIT)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()

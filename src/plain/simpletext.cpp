// Plain-stream VDU driver (being built).

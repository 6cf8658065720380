// Text-terminal VDU driver (placeholder until its issue).
